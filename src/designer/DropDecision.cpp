/*
 * Maps a drop situation to one action with no side effects: palette drags add components,
 * structure-list drags move, copy or ask, and anything else does nothing.
 */
#include "designer/DropDecision.h"

DropAction decideDrop(const DropSituation &drop)
{
    switch (drop.source) {
    case DragSource::Palette:
        if (!drop.onItem)
            return DropAction::AddAtInsertMark;
        // A palette drop on an item adds into it only when its node can hold children; otherwise
        // the drop is refused.
        return drop.onParentNode ? DropAction::AddIntoTargetItem : DropAction::RefuseNoChildren;
    case DragSource::StructureList:
        if (drop.onItem && drop.onDragStartItem)
            return DropAction::Nothing;
        switch (drop.button) {
        case Qt::LeftButton:
            // Holding Ctrl with the left button copies the nodes; without it they move.
            return drop.modifiers.testFlag(Qt::ControlModifier) ? DropAction::Copy : DropAction::Move;
        case Qt::RightButton:
            return DropAction::AskCopyOrMove;
        default:
            return DropAction::Nothing;
        }
    case DragSource::Other:
        break;
    }
    return DropAction::Nothing;
}
