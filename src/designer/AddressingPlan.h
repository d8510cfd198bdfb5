#pragma once
// What the automatic addressing of a structure window's list would address, and
// the question it asks first. In a controller's list it addresses the loops of the
// selected bus units, or of all of them when none is selected; in a bus unit's
// list (also through one of its groups) it addresses all of that bus unit's
// children. Elsewhere there is nothing to address.

#include <QString>

#include <optional>
#include <vector>

class TAddrNode;
class TAddrNodeContainer;

struct AddressingPlan
{
    QString question;
    /// The child lists to address, in order.
    std::vector<TAddrNodeContainer *> lists;

    /// The plan for the list of `current` with those nodes selected (in selection order).
    static std::optional<AddressingPlan> make(TAddrNodeContainer *current, const std::vector<TAddrNode *> &selected);
};
