#pragma once
// The addresses the add and change-address dialogs offer, and how an addition of
// several nodes takes them: the chosen one and those after it in the list,
// wrapping round to the first.

#include <QList>
#include <QString>

class TAddrNodeContainer;

namespace AddressList {

/// Said instead of opening the change-address dialog when the node's range has no
/// free address left and only free ones are offered.
QString noFreeAddress(const QString &nodeName);

/// The addresses first to last, ascending; with `freeOnly` only those that no child
/// of the container holds.
QList<int> offered(int first, int last, const TAddrNodeContainer &siblings, bool freeOnly);
/// `count` entries of the list from entry `chosen` on, wrapping round to the first
/// entry; empty for an empty list. A chosen entry outside the list counts as the first.
QList<int> takeFrom(const QList<int> &offered, int chosen, int count);

} // namespace AddressList
