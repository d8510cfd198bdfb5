/*
 * Keeps the configurator tree as owned Node objects three levels deep: a root with no element, one
 * child per shown object, and under each object its shown sub-indices. Every QModelIndex carries
 * its Node as the internal pointer, so nodeAt turns an index back into a node and indexOf does the
 * reverse; m_nodesById maps numbers to the same nodes. BuildTree replaces the whole tree inside a
 * model reset. An edit runs through setData, which writes the object's UserText, recomputes the
 * caption and emits userTextEdited.
 */
#include "configurator/DictionaryTreeModel.h"

#include "configurator/DictionaryTree.h"
#include "dictionary/DictionaryConstants.h"
#include "dictionary/TDictionary.h"

namespace tunexa {

namespace {

// Object codes (CiA 306) whose nodes hold no value of their own.
constexpr quint8 kArrayObject = 8;
constexpr quint8 kRecordObject = 9;
// Sub-index nodes take no user text, so editing, EditRole and RefreshCaption all skip the elements
// this returns true for.
bool isSubIndex(const TElement &element)
{
    return element.ElementKind == Dictionary::kSubIndexElement;
}

} // namespace

// Owned by its parent's children vector, or by m_root for the root. row is its position there,
// fixed when the node is added; it stays right because children are only ever appended.
struct DictionaryTreeModel::Node
{
    NodeData data;
    TreeNodeId id = kNoNode;
    Node *parent = nullptr;
    int row = 0;
    std::vector<std::unique_ptr<Node>> children;
};

DictionaryTreeModel::DictionaryTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

DictionaryTreeModel::~DictionaryTreeModel() = default;

// Numbers come from m_lastId, which BuildTree never resets, so a rebuilt tree never repeats an old
// number and a stale one finds nothing in indexOfNode. The returned pointer stays valid while its
// owning unique_ptr lives, even as the vector grows.
DictionaryTreeModel::Node *DictionaryTreeModel::addNode(Node *parent, TElement *element, const QString &caption)
{
    auto node = std::make_unique<Node>();
    node->data.Caption = caption;
    node->data.Element = element;
    node->id = ++m_lastId;
    node->parent = parent;
    Node *added = node.get();
    m_nodesById.emplace(added->id, added);
    if (parent) {
        added->row = int(parent->children.size());
        parent->children.push_back(std::move(node));
    } else {
        m_root = std::move(node);
    }
    return added;
}

void DictionaryTreeModel::BuildTree(TDictionary *dictionary, const QString &rootName)
{
    beginResetModel();
    m_dictionary = dictionary;
    // The map is emptied along with the old tree, whose nodes die when m_root is reset. dictionary
    // must be non-null because it is dereferenced below.
    m_nodesById.clear();
    m_root.reset();
    addNode(nullptr, nullptr, rootName.isEmpty() ? dictionary->NodeName : rootName);
    for (TIndex *object : DictionaryTree::shownObjects(*dictionary)) {
        Node *objectNode = addNode(m_root.get(), object, DictionaryTree::caption(*object));
        // Only formula objects leave the build marked Changed, and FormulaCompiler::Compile works
        // only on marked elements, so these are the ones the next compile processes.
        object->Changed = object->DataType == Dictionary::kFormulaDataType;
        for (TSub *sub : DictionaryTree::shownSubs(*object)) {
            addNode(objectNode, sub, DictionaryTree::caption(*sub));
            sub->Changed = false;
        }
    }
    endResetModel();
}

void DictionaryTreeModel::SetRootCaption(const QString &caption)
{
    if (!m_root)
        return;
    m_root->data.Caption = caption;
    emit dataChanged(root(), root());
}

QModelIndex DictionaryTreeModel::root() const
{
    return m_root ? indexOf(m_root.get()) : QModelIndex();
}

// Rejects invalid indexes and those of another model, so only this model's Node pointers are ever
// cast back.
DictionaryTreeModel::Node *DictionaryTreeModel::nodeAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<Node *>(index.internalPointer());
}

QModelIndex DictionaryTreeModel::indexOf(const Node *node, int column) const
{
    return node ? createIndex(node->row, column, const_cast<Node *>(node)) : QModelIndex();
}

NodeData *DictionaryTreeModel::nodeData(const QModelIndex &index) const
{
    Node *node = nodeAt(index);
    return node ? &node->data : nullptr;
}

TElement *DictionaryTreeModel::element(const QModelIndex &index) const
{
    Node *node = nodeAt(index);
    return node ? node->data.Element : nullptr;
}

TreeNodeId DictionaryTreeModel::nodeId(const QModelIndex &index) const
{
    Node *node = nodeAt(index);
    return node ? node->id : kNoNode;
}

QModelIndex DictionaryTreeModel::indexOfNode(TreeNodeId id) const
{
    const auto found = m_nodesById.find(id);
    return found == m_nodesById.end() ? QModelIndex() : indexOf(found->second);
}

// Linear walk over objects and sub-indices. The root is never part of the walk, and the first
// match is returned at column 0.
QModelIndex DictionaryTreeModel::FindNodeOfElement(const TElement *element) const
{
    if (!element)
        return QModelIndex();
    for (const QModelIndex &index : depthFirstNodes())
        if (nodeAt(index)->data.Element == element)
            return index;
    return QModelIndex();
}

QList<QModelIndex> DictionaryTreeModel::objectNodes() const
{
    QList<QModelIndex> nodes;
    if (m_root)
        for (const auto &child : m_root->children)
            nodes.append(indexOf(child.get()));
    return nodes;
}

QList<QModelIndex> DictionaryTreeModel::depthFirstNodes() const
{
    QList<QModelIndex> nodes;
    if (!m_root)
        return nodes;
    for (const auto &object : m_root->children) {
        nodes.append(indexOf(object.get()));
        for (const auto &sub : object->children)
            nodes.append(indexOf(sub.get()));
    }
    return nodes;
}

// A node with children goes to its first child; otherwise the loop climbs until an ancestor has a
// next sibling. E.g. from the last sub-index of object row 1, the climb returns object row 2 when
// it exists. From the very last node the climb ends at the root, and the given index comes back at
// column 0.
QModelIndex DictionaryTreeModel::nextInDepthFirst(const QModelIndex &index) const
{
    const Node *node = nodeAt(index);
    if (!node)
        return index;
    if (!node->children.empty())
        return indexOf(node->children.front().get());
    for (; node->parent; node = node->parent)
        if (std::size_t(node->row) + 1 < node->parent->children.size())
            return indexOf(node->parent->children[std::size_t(node->row) + 1].get());
    return index.siblingAtColumn(0);
}

void DictionaryTreeModel::SetState(const QModelIndex &index, NodeState state)
{
    Node *node = nodeAt(index);
    // An unchanged state emits nothing; a change notifies only column 0, for the icon and
    // StateRole.
    if (!node || node->data.State == state)
        return;
    node->data.State = state;
    const QModelIndex first = indexOf(node);
    emit dataChanged(first, first, {Qt::DecorationRole, StateRole});
}

void DictionaryTreeModel::RefreshCaption(const QModelIndex &index)
{
    Node *node = nodeAt(index);
    if (!node || !node->data.Element || isSubIndex(*node->data.Element))
        return;
    node->data.Caption = DictionaryTree::caption(*node->data.Element);
    const QModelIndex first = indexOf(node);
    emit dataChanged(first, first, {Qt::DisplayRole});
}

void DictionaryTreeModel::RefreshNode(const QModelIndex &index)
{
    const Node *node = nodeAt(index);
    if (node)
        emit dataChanged(indexOf(node), indexOf(node, 1), {Qt::DisplayRole});
}

void DictionaryTreeModel::RefreshValues()
{
    // The first of these is the first object and the last is the last node overall, so this one
    // range spans the column 1 of several parents.
    const QList<QModelIndex> nodes = depthFirstNodes();
    if (!nodes.isEmpty())
        emit dataChanged(nodes.first().siblingAtColumn(1), nodes.last().siblingAtColumn(1), {Qt::DisplayRole});
    // Sub-indices and objects lie in different parents; a view repaints every row
    // of a change that spans them, and columns of the objects' children too.
    for (const QModelIndex &object : objectNodes())
        if (rowCount(object) > 0)
            emit dataChanged(index(0, 1, object), index(rowCount(object) - 1, 1, object), {Qt::DisplayRole});
}

// The root has no element and is named by its caption; an invalid index gives an empty string.
QString DictionaryTreeModel::MessageObjectText(const QModelIndex &index) const
{
    const Node *node = nodeAt(index);
    if (!node)
        return QString();
    if (!node->data.Element)
        return node->data.Caption;
    return DictionaryTree::objectColumn(*m_dictionary, *node->data.Element);
}

// At top level only row 0 exists, the root. Below it, row selects a child of the parent's node
// whatever the parent's column: index(3, 1, objectIndex) is the value cell of the object's fourth
// shown sub-index.
QModelIndex DictionaryTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= 2 || row < 0)
        return QModelIndex();
    if (!parent.isValid())
        return row == 0 && m_root ? indexOf(m_root.get(), column) : QModelIndex();
    const Node *node = nodeAt(parent);
    if (!node || std::size_t(row) >= node->children.size())
        return QModelIndex();
    return indexOf(node->children[std::size_t(row)].get(), column);
}

QModelIndex DictionaryTreeModel::parent(const QModelIndex &child) const
{
    const Node *node = nodeAt(child);
    return node && node->parent ? indexOf(node->parent) : QModelIndex();
}

// Following Qt's convention, only column-0 indexes have children; the invisible top holds one row
// once a tree is built.
int DictionaryTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_root ? 1 : 0;
    if (parent.column() != 0)
        return 0;
    const Node *node = nodeAt(parent);
    return node ? int(node->children.size()) : 0;
}

int DictionaryTreeModel::columnCount(const QModelIndex &) const
{
    return 2;
}

QVariant DictionaryTreeModel::data(const QModelIndex &index, int role) const
{
    const Node *node = nodeAt(index);
    if (!node)
        return QVariant();
    const TElement *element = node->data.Element;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        if (index.column() == 0)
            return node->data.Caption;
        // The root and array or record objects have an empty value cell.
        if (!element || element->ObjectType == kArrayObject || element->ObjectType == kRecordObject)
            return QString();
        return element->FormatValue(element->ParameterValue);
    case Qt::EditRole:
        // The in-place editor shows the user text alone, whichever column it opens in.
        return element && !isSubIndex(*element) ? element->UserText : QVariant();
    case StateRole:
        return int(node->data.State);
    default:
        return QVariant();
    }
}

// Only EditRole on an object's node is accepted. UserText is written before the caption is
// recomputed because the caption is formed from it; both cells of the row are announced, then
// userTextEdited.
bool DictionaryTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Node *node = nodeAt(index);
    if (role != Qt::EditRole || !node || !node->data.Element || isSubIndex(*node->data.Element))
        return false;
    node->data.Element->UserText = value.toString();
    node->data.Caption = DictionaryTree::caption(*node->data.Element);
    const QModelIndex first = indexOf(node);
    emit dataChanged(first, first.siblingAtColumn(1), {Qt::DisplayRole});
    emit userTextEdited(first);
    return true;
}

Qt::ItemFlags DictionaryTreeModel::flags(const QModelIndex &index) const
{
    const Node *node = nodeAt(index);
    if (!node)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A device file keeps user texts of objects only.
    if (node->data.Element && !isSubIndex(*node->data.Element))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant DictionaryTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("Параметр") : QStringLiteral("Значение");
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

} // namespace tunexa
