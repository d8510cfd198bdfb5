#pragma once
// The children of one parent node (or, as the network, the controllers). It owns its
// nodes and answers the address and count questions of the editing commands.
// Addresses are not kept unique: copying, moving and the topology read can make
// duplicates, which FindDuplicateAddress reports. A child whose node file gives no
// address holds none here: it takes no address and duplicates none.

#include "model/TAddrNode.h"
#include "containers/TmplVectorContainer.h"

class TParentAddrNode;

class TAddrNodeContainer : public TmplVectorContainer<TAddrNode>
{
public:
    explicit TAddrNodeContainer(TParentAddrNode *owner = nullptr);

    /// The parent whose children these are; null for the network.
    TParentAddrNode *Owner() const { return m_owner; }
    /// What a child stores as its SiblingList.
    TAddrNodeContainer *GetNodeList() { return this; }
    /// The owner's level, 0 for the network; children stand one level lower.
    int GetOwnerLevel() const;

    bool IsAddressFree(quint8 address) const;
    /// Children of exactly that class (any letter case, ancestors not counted) and type number.
    int CountOfType(quint8 typeNumber, const QString &className) const;
    /// Children of exactly that class, any letter case.
    int CountOfClass(const QString &className) const;
    /// Addresses first..last that no child uses; 0 when first > last, up to 256.
    int CountFreeAddresses(quint8 first, quint8 last) const;
    /// Fixed children keep their addresses; each automatically addressed child, in list
    /// order, takes the lowest free address of its range and writes it to its file.
    void AutoAddress();
    /// The first child whose address an earlier child already has, or null.
    TAddrNode *FindDuplicateAddress() const;

private:
    TParentAddrNode *m_owner;
};
