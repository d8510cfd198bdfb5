#pragma once
// The tree of a structure window: the network, its controllers, and the bus units
// whose template groups their children, each such bus unit with its two groups
// (detectors, input/output units). Detectors and input/output units never appear
// in the tree; a bus unit whose template has MaxSubs 0, or that has no template,
// is reached through its controller's list only.
//
// Nodes are kept in tree order, so a node's position (0 for the network) is its
// index there; a rebuild restores the focus by that position.

#include "designer/StructureNodeData.h"

#include <QAbstractItemModel>

#include <vector>

class TAddrNode;
class TNetwork;
class TNodesClasses;

class StructureTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit StructureTreeModel(QObject *parent = nullptr);

    /// Rebuilds the tree from the network; the templates decide which bus units show.
    void BuildTree(TNetwork &network, const TNodesClasses &classes);
    /// The first tree node, in tree order, whose container belongs to the node takes its name.
    void RefreshNodeCaption(const TAddrNode *node);

    /// Null for an invalid index.
    const StructureNodeData *nodeData(const QModelIndex &index) const;
    /// The index's place in tree order, 0 for the network node; -1 for an invalid index.
    int position(const QModelIndex &index) const;
    /// The node at that place in tree order; invalid when the tree is shorter.
    QModelIndex indexAtPosition(int position) const;
    /// The network node never collapses; every other node may.
    static bool canCollapse(const QModelIndex &index);
    int nodeCount() const { return int(m_nodes.size()); }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct TreeNode
    {
        StructureNodeData data;
        int parent = -1;
        int row = 0;
        std::vector<int> children;
    };
    int append(int parent, StructureNodeData data);

    std::vector<TreeNode> m_nodes;
};
