/*
 * Keeps a structure window's tree as a flat vector of nodes in tree order, each holding its
 * parent's position, its own row under that parent and its children's positions, and serves it to
 * Qt views as a QAbstractItemModel. BuildTree refills the vector from the network inside a model
 * reset. Each QModelIndex carries its node's vector position as its internal id, so index, parent,
 * rowCount and data read the vector directly. Positions stay valid only until the next BuildTree.
 */
#include "designer/StructureTreeModel.h"

#include "model/TNetwork.h"
#include "model/TNodesClasses.h"
#include "model/TParentAddrNode.h"

namespace {

// Controllers and bus units get a branch only when they are of this class; the static casts below
// rely on this check.
const QString kParentClass = QStringLiteral("TParentAddrNode");

/// The template whose groups a bus unit's branch shows. A bus unit whose file gives
/// no address is found by its level and type number alone: the number its 8-bit
/// field holds may lie outside every range, and its devices would have no branch.
const TNodeTypeData *busUnitType(const TNodesClasses &classes, const TAddrNode &bus)
{
    return bus.addressRead() ? classes.FindNodeType(bus.TypeNumber(), bus.Level(), bus.Address())
                             : classes.findNodeTypeOfAnyAddress(bus.TypeNumber(), bus.Level());
}

} // namespace

StructureTreeModel::StructureTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

// Adds the node at the end of the vector, so its position is the vector size before the push, and
// records it as the last child of `parent`. Its row is the parent's child count before it, so the
// third child of node 1 gets row 2. The root, with parent -1, keeps row 0.
int StructureTreeModel::append(int parent, StructureNodeData data)
{
    TreeNode node;
    node.data = std::move(data);
    node.parent = parent;
    const int id = int(m_nodes.size());
    if (parent >= 0) {
        node.row = int(m_nodes[std::size_t(parent)].children.size());
        m_nodes[std::size_t(parent)].children.push_back(id);
    }
    m_nodes.push_back(std::move(node));
    return id;
}

void StructureTreeModel::BuildTree(TNetwork &network, const TNodesClasses &classes)
{
    beginResetModel();
    m_nodes.clear();
    // The network is always position 0, and its container is the network itself.
    const int root = append(-1, {network.Name(), {}, &network});
    for (TAddrNode *controller : network) {
        if (!controller->IsKindOf(kParentClass))
            continue;
        auto *controllerParent = static_cast<TParentAddrNode *>(controller);
        const int controllerNode = append(root, {controller->Name(), {}, controllerParent->Children()});
        // Positions come out depth first: network 0, first controller 1, its first shown bus unit
        // 2, that bus unit's groups 3 and 4, and the next bus unit 5.
        for (TAddrNode *bus : *controllerParent->Children()) {
            if (!bus->IsKindOf(kParentClass))
                continue;
            const TNodeTypeData *type = busUnitType(classes, *bus);
            if (!type || type->MaxSubs == 0)
                continue;
            TAddrNodeContainer *devices = static_cast<TParentAddrNode *>(bus)->Children();
            const int busNode = append(controllerNode, {bus->Name(), {}, devices});
            // The bus unit and both its groups share one container; only the class filter tells
            // the groups' lists apart.
            append(busNode, {type->SubName1, QStringLiteral("TDetector"), devices});
            append(busNode, {type->SubName2, QStringLiteral("TIOUnit"), devices});
        }
    }
    endResetModel();
}

void StructureTreeModel::RefreshNodeCaption(const TAddrNode *node)
{
    // Scans in tree order, so for a bus unit the match is the bus unit's own node, which comes
    // before its groups; the groups keep their template captions. A node with no tree node changes
    // nothing.
    for (std::size_t id = 0; id < m_nodes.size(); ++id) {
        TreeNode &treeNode = m_nodes[id];
        if (treeNode.data.Container && treeNode.data.Container->Owner() == node) {
            treeNode.data.Caption = node->Name();
            const QModelIndex changed = createIndex(treeNode.row, 0, quintptr(id));
            emit dataChanged(changed, changed, {Qt::DisplayRole});
            return;
        }
    }
}

const StructureNodeData *StructureTreeModel::nodeData(const QModelIndex &index) const
{
    const int id = position(index);
    return id < 0 ? nullptr : &m_nodes[std::size_t(id)].data;
}

int StructureTreeModel::position(const QModelIndex &index) const
{
    // Rejects indexes of other models and ids beyond the vector, such as those left from before a
    // rebuild that shrank it.
    if (!index.isValid() || index.model() != this || index.internalId() >= m_nodes.size())
        return -1;
    return int(index.internalId());
}

QModelIndex StructureTreeModel::indexAtPosition(int position) const
{
    if (position < 0 || position >= int(m_nodes.size()))
        return {};
    return createIndex(m_nodes[std::size_t(position)].row, 0, quintptr(position));
}

bool StructureTreeModel::canCollapse(const QModelIndex &index)
{
    // Only the network node has no valid parent index.
    return index.isValid() && index.parent().isValid();
}

QModelIndex StructureTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    // The network is the only top-level row.
    if (!parent.isValid())
        return row == 0 && !m_nodes.empty() ? createIndex(0, 0, quintptr(0)) : QModelIndex();
    const int parentId = position(parent);
    if (parentId < 0)
        return {};
    const std::vector<int> &children = m_nodes[std::size_t(parentId)].children;
    if (row >= int(children.size()))
        return {};
    return createIndex(row, 0, quintptr(children[std::size_t(row)]));
}

QModelIndex StructureTreeModel::parent(const QModelIndex &child) const
{
    const int id = position(child);
    if (id < 0)
        return {};
    return indexAtPosition(m_nodes[std::size_t(id)].parent);
}

int StructureTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_nodes.empty() ? 0 : 1;
    const int id = position(parent);
    return id < 0 ? 0 : int(m_nodes[std::size_t(id)].children.size());
}

int StructureTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant StructureTreeModel::data(const QModelIndex &index, int role) const
{
    const StructureNodeData *node = nodeData(index);
    if (!node || role != Qt::DisplayRole)
        return {};
    return node->Caption;
}

Qt::ItemFlags StructureTreeModel::flags(const QModelIndex &index) const
{
    return nodeData(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
