#pragma once
// A reference to a node of the configurator's object tree that outlives the node:
// every tree build gives its nodes new numbers, so a number kept from an earlier
// tree (by a logged message, say) finds nothing instead of a freed node.

#include <QtGlobal>

namespace tunexa {

using TreeNodeId = quint64;
/// No node.
inline constexpr TreeNodeId kNoNode = 0;

} // namespace tunexa
