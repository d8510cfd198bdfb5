#pragma once
// What each node of the configurator's object tree carries: its check mark, its
// caption and the object or sub-index it shows (none for the root, which stands
// for the file).

#include "configurator/OperationHost.h"

#include <QString>

class TElement;

namespace tunexa {

struct NodeData
{
    NodeState State = NodeState::None;
    QString Caption;
    TElement *Element = nullptr;
};

} // namespace tunexa
