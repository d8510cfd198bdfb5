#pragma once
// The changes the structure windows make to the network: adding components of a
// device template, removing, renaming, zones, addresses, automatic addressing,
// and pasting or dropping buffered nodes. Each command that works on several
// nodes runs as an EditingRun; every change reaches all windows through the
// main window's refresh fan-out. The window asks the user; this class changes the
// model and says what the user is to be told.

#include "designer/CommandOutcome.h"

#include <QList>
#include <QString>

#include <vector>

class DesignerWindows;
class EventPump;
class Progress;
class TAddrNode;
class TAddrNodeContainer;
class TNodeTypeData;
class TNodesBuffer;
class TNodesClasses;
struct AddressingPlan;

class StructureEditor
{
public:
    /// What a command has to tell the user, and whether it changed the network.
    struct Outcome : CommandOutcome
    {
        bool changed = false;
    };

    StructureEditor(TNodesClasses &classes, DesignerWindows &windows, Progress *progress = nullptr,
                    EventPump *pump = nullptr);

    /// New components of the template in the target before `before` (at the end when
    /// null), one per address, each named `name`, a blank and its address. Stops at a
    /// node that cannot be made; the nodes made so far stay. Throws what making a
    /// node throws, after the windows have been refreshed.
    std::vector<TAddrNode *> AddNodes(const TNodeTypeData &type, TAddrNodeContainer *target, TAddrNode *before,
                                      const QString &name, const QList<int> &addresses);

    /// Removes the nodes (children of `container`) with their subtrees and files, after
    /// dropping them from the plans, the clipboard and the drag buffer. They leave the
    /// lists before any is freed, so no window ever shows a freed node.
    void RemoveNodes(TAddrNodeContainer *container, const std::vector<TAddrNode *> &nodes);

    /// Renames one node by the group rename's template.
    void ApplyRenameTemplate(TAddrNode *node, const QString &pattern, qint64 counter);
    /// Renames the nodes in order by the template, the counter starting at `first`
    /// and growing by `step`.
    void RenameNodes(const std::vector<TAddrNode *> &nodes, const QString &pattern, qint64 first, qint64 step);

    /// Gives every zone entry of the nodes the zone, each at most its own highest.
    void SetZones(const std::vector<TAddrNode *> &nodes, quint8 zone);
    void ChangeAddress(TAddrNode *node, quint8 address);
    void AutoAddressing(const AddressingPlan &plan);

    /// Whether the buffered nodes fit into the target under every template's limits.
    bool CheckPasteLimits(const TNodesBuffer &buffer, const TAddrNodeContainer &target) const;
    /// Pastes the buffer into the children of `target` when given (it must hold
    /// children), else into `current`, in front of `before`. Nodes land only on the
    /// level they came from.
    Outcome PasteNodes(TAddrNode *target, TAddrNodeContainer *current, TAddrNode *before, TNodesBuffer &buffer);
    /// Copies or moves the buffered nodes into the target, by the buffer's mode. A
    /// move empties the buffer; a copy keeps it for the next paste.
    Outcome ExecutePaste(TNodesBuffer &buffer, TAddrNodeContainer *target, TAddrNode *before);

private:
    TNodesClasses &m_classes;
    DesignerWindows &m_windows;
    Progress *m_progress;
    EventPump *m_pump;
};
