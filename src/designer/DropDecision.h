#pragma once
// What a drop on a structure window's list does, by where the drag came from, the
// item under the cursor, and the mouse button and keys of the mouse-down that
// started it.

#include <Qt>

enum class DragSource {
    Other,
    Palette,       ///< a device template from the components box
    StructureList, ///< nodes from a structure window's list
};

enum class DropAction {
    Nothing,
    AddIntoTargetItem, ///< add components of the template into the item's node
    RefuseNoChildren,  ///< the item's node cannot hold children
    AddAtInsertMark,   ///< add components into the list at the insert mark
    Move,
    Copy,
    AskCopyOrMove, ///< the copy / move / cancel menu at the drop point
};

struct DropSituation
{
    DragSource source = DragSource::Other;
    /// An item lies under the cursor.
    bool onItem = false;
    /// That item is the one the drag started from.
    bool onDragStartItem = false;
    /// That item's node can hold children.
    bool onParentNode = false;
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

DropAction decideDrop(const DropSituation &drop);
