#pragma once
// What one node of a structure window's tree stands for: the caption it shows, the
// container whose children the node list shows while it is focused, and a class
// filter by which a bus unit's two groups show only its detectors or only its
// input/output units.

#include <QString>

class TAddrNodeContainer;

struct StructureNodeData
{
    QString Caption;
    /// Empty, "TDetector" or "TIOUnit": the list shows only children of exactly that class.
    QString ClassFilter;
    /// Not owned.
    TAddrNodeContainer *Container = nullptr;
};
