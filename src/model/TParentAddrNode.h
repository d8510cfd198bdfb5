#pragma once
// A node with children: a controller or a bus unit. It owns the container of its
// children; destroying it destroys every child (each deleting its own node file)
// before its own file goes.

#include "model/TAddrNode.h"
#include "model/TAddrNodeContainer.h"

#include <memory>

class TParentAddrNode : public TAddrNode
{
public:
    ~TParentAddrNode() override;

    bool IsKindOf(const QString &className) const override;

    TAddrNodeContainer *Children() const { return m_children.get(); }

protected:
    TParentAddrNode();

private:
    std::unique_ptr<TAddrNodeContainer> m_children;
};
