#include "model/TParentAddrNode.h"

TParentAddrNode::TParentAddrNode() : m_children(std::make_unique<TAddrNodeContainer>(this)) {}

TParentAddrNode::~TParentAddrNode()
{
    // Children first: each deletes its own node file before this node's file (or a
    // controller's folder) goes.
    m_children.reset();
}

bool TParentAddrNode::IsKindOf(const QString &className) const
{
    return className.compare(QLatin1String("TParentAddrNode"), Qt::CaseInsensitive) == 0
           || TAddrNode::IsKindOf(className);
}
