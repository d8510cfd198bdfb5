#pragma once
// The nodes of the drag in progress out of a structure window's list, with the
// mouse button and the keys held at the last mouse-down in any such list: a drop
// copies or moves by them, not by the state at the drop.

#include "designer/TNodesBuffer.h"

#include <Qt>

#include <memory>

class TDragManager
{
public:
    TDragManager();

    /// The dragged nodes; owned, the nodes in it are not.
    std::unique_ptr<TNodesBuffer> Buffer;
    Qt::KeyboardModifiers Shift = Qt::NoModifier;
    Qt::MouseButton Button = Qt::LeftButton;
};

/// The structure windows' drag manager; created and freed by the program.
extern TDragManager *DragManager;
