/*
 * Removes node pointers from the plans and the two node buffers, each reached through a global
 * that may be null.
 */
#include "designer/NodeReferences.h"

#include "designer/TDragManager.h"
#include "designer/TNodesBuffer.h"
#include "model/TPlansList.h"

namespace NodeReferences {

void forget(const TAddrNode *node)
{
    if (PlansList)
        for (TPlan *plan : *PlansList)
            plan->RemoveNodeObjects(node);
    if (CopyPasteBuffer)
        CopyPasteBuffer->forgetSubtree(node);
    if (DragManager)
        DragManager->Buffer->forgetSubtree(node);
}

void forgetAll()
{
    // Both buffers go through one loop; a missing drag manager yields null and is skipped.
    for (TNodesBuffer *buffer : {CopyPasteBuffer, DragManager ? DragManager->Buffer.get() : nullptr}) {
        if (buffer) {
            buffer->Clear();
            // The container pointer is dropped too, so no buffer points into a closed network.
            buffer->SourceContainer = nullptr;
        }
    }
}

} // namespace NodeReferences
