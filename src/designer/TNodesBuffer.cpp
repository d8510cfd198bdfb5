/*
 * Lists nodes for the clipboard and for drags without owning them. Clear and forgetSubtree only
 * drop pointers; forgetSubtree drops every listed node that lies in a given subtree.
 */
#include "designer/TNodesBuffer.h"

#include "model/TParentAddrNode.h"

TNodesBuffer *CopyPasteBuffer = nullptr;

namespace {

bool liesBelowOrIs(const TAddrNode *candidate, const TAddrNode *root)
{
    // Walks up through the parents, so a node counts as lying below itself.
    for (const TAddrNode *node = candidate; node; node = node->Parent())
        if (node == root)
            return true;
    return false;
}

} // namespace

TNodesBuffer::TNodesBuffer() : TAddrNodeContainer(nullptr) {}

TNodesBuffer::~TNodesBuffer()
{
    // The owning base would delete what is still listed.
    TNodesBuffer::Clear();
}

bool TNodesBuffer::Clear()
{
    Mode = ModeEmpty;
    m_items.clear();
    return true;
}

bool TNodesBuffer::Remove(TAddrNode *node)
{
    return extract(node);
}

void TNodesBuffer::forgetSubtree(const TAddrNode *node)
{
    if (!node)
        return;
    // When the nodes were taken from inside the removed subtree, the whole buffer and its source
    // are dropped.
    if (SourceContainer && SourceContainer->Owner() && liesBelowOrIs(SourceContainer->Owner(), node)) {
        Clear();
        SourceContainer = nullptr;
        return;
    }
    std::erase_if(m_items, [node](const TAddrNode *item) { return liesBelowOrIs(item, node); });
    // A buffer emptied by pruning reports ModeEmpty, like a cleared one.
    if (m_items.empty())
        Mode = ModeEmpty;
}
