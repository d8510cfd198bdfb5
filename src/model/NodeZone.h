#pragma once

#include <QtGlobal>

/// One zone of a node: the sub-index of its zone sub-section [3003sub<i>] and the
/// zone number it holds. Kept as pairs so that a template whose zone sub-sections
/// have gaps gets each value back into its own sub-section.
struct NodeZone
{
    int subIndex = 0;
    quint8 zone = 0;
    bool operator==(const NodeZone &) const = default;
};
