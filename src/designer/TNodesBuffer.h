#pragma once
// Nodes taken up by cut, copy or a drag, with what is to happen to them and the
// list they came from. The buffer refers to nodes of the open network and never
// owns them: emptying or destroying it leaves the nodes alone, and adding a node
// leaves its parent and sibling list as they are. It only stays valid while its
// nodes exist, so every node is dropped from it before the node is freed.

#include "model/TAddrNodeContainer.h"

class TNodesBuffer : public TAddrNodeContainer
{
public:
    enum : quint8 {
        ModeEmpty = 0,
        ModeCopy = 1,
        ModeCut = 2, ///< the nodes move when pasted
    };

    TNodesBuffer();
    ~TNodesBuffer() override;

    /// Empties the list without deleting the nodes; Mode becomes empty.
    bool Clear() override;
    /// Takes the node out without deleting it.
    bool Remove(TAddrNode *node) override;

    /// Drops the node and every node below it. When the list they came from lies in
    /// that subtree, the whole buffer is emptied: nothing could be pasted from it.
    void forgetSubtree(const TAddrNode *node);

    quint8 Mode = ModeEmpty;
    /// The list the nodes were taken from; not owned.
    TAddrNodeContainer *SourceContainer = nullptr;
};

/// The structure windows' node clipboard; created and freed by the program.
extern TNodesBuffer *CopyPasteBuffer;
