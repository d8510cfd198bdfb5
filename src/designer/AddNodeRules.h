#pragma once
// The level and quantity rules by which the designer refuses to add nodes of a
// device template to a container. A template of level L joins only a container
// whose owner stands at level L - 1 (the network counts as 0); under one parent
// neither the template's MaxObjects nor its class's MaxObjects may be passed, and
// every new node needs an address of the template's range.

#include <QString>

class TAddrNodeContainer;
class TNodeTypeData;

namespace AddNodeRules {

/// Title of the quantity refusal: the add dialog's caption.
inline const QString kAddDialogCaption = QStringLiteral("Добавить компонент");

/// Empty when the template's level fits the container, else the refusal to show.
QString levelRefusal(const TNodeTypeData &type, const TAddrNodeContainer &container);
/// How many nodes of the template the container can still take: the smallest of
/// what its type limit, its class limit and its free addresses leave; 0 or less
/// means none.
int addableCount(const TNodeTypeData &type, const TAddrNodeContainer &container);
/// The refusal shown when addableCount leaves none.
QString quantityRefusal(const TNodeTypeData &type);
/// Whether adding the template changes the structure windows' trees: it adds
/// controllers or bus units, or its nodes group their children.
bool changesTree(const TNodeTypeData &type);

} // namespace AddNodeRules
