/*
 * Chooses the zone source of a selection and clamps each node's zone to its own limit.
 */
#include "designer/ZoneAssignment.h"

#include "model/TAddrNode.h"

namespace ZoneAssignment {

TAddrNode *sourceNode(const std::vector<TAddrNode *> &selected)
{
    for (TAddrNode *node : selected)
        if (node->HasZone())
            return node;
    return nullptr;
}

QString refusal(const std::vector<TAddrNode *> &selected)
{
    if (selected.empty())
        return kNothingSelected;
    if (!sourceNode(selected))
        return kNoZoneNode;
    return {};
}

quint8 zoneFor(const TAddrNode &node, quint8 zone)
{
    // For example, zone 12 chosen for a node whose `ZoneLimit()` is 8 gives 8, while zone 5 stays
    // 5.
    return qMin(zone, node.ZoneLimit());
}

} // namespace ZoneAssignment
