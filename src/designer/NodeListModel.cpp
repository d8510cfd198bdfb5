/*
 * Backs a structure window's node list with a flat table over the children of one container. fill
 * resets the model and keeps raw pointers to the matching children. data, flags and setData find
 * each row's node again through nodeAt, so a row out of range yields nothing. Texts come from
 * NodeTexts on every request, a rename passes through NodeName before it reaches the node, and a
 * drag start hands the chosen nodes to the shared drag manager's buffer. Nothing here refreshes
 * m_nodes except fill, so fill must run again after the container's children change.
 */
#include "designer/NodeListModel.h"

#include "designer/DragMime.h"
#include "designer/NodeName.h"
#include "designer/NodeTexts.h"
#include "designer/TDragManager.h"
#include "model/ImageList.h"
#include "model/TAddrNodeContainer.h"

#include <QMimeData>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>

NodeListModel::NodeListModel(QObject *parent) : QAbstractTableModel(parent) {}

void NodeListModel::fill(TAddrNodeContainer *container, const QString &classFilter)
{
    // Views are told before the vector changes, so no attached view reads a row that is being
    // dropped.
    beginResetModel();
    m_container = container;
    m_nodes.clear();
    if (container) {
        // Count is an upper bound: with a class filter fewer children are kept.
        m_nodes.reserve(std::size_t(container->Count()));
        // The filter is an exact, case-sensitive QString comparison with the child's class name.
        for (TAddrNode *child : *container)
            if (classFilter.isEmpty() || child->ClassName() == classFilter)
                m_nodes.push_back(child);
    }
    endResetModel();
}

void NodeListModel::clear()
{
    // A null container empties the rows and makes container() null.
    fill(nullptr, {});
}

void NodeListModel::setViewStyle(ListViewStyle style, const ImageList *icons)
{
    m_style = style;
    m_icons = icons;
    // With no rows, index(rowCount() - 1, ...) would be invalid, so no signal is sent. Otherwise
    // every cell is reported, since captions and pictures both depend on the style.
    if (!m_nodes.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, NodeTexts::ColumnCount - 1));
}

TAddrNode *NodeListModel::nodeAt(int row) const
{
    // For example, with 5 nodes, rows 0 to 4 give a node, and rows 5 and -1 give null.
    return row >= 0 && row < int(m_nodes.size()) ? m_nodes[std::size_t(row)] : nullptr;
}

std::vector<TAddrNode *> NodeListModel::nodesOf(const QModelIndexList &indexes) const
{
    std::vector<int> rows;
    // Indexes of another model, and rows that no longer exist, are left out.
    for (const QModelIndex &index : indexes)
        if (index.isValid() && index.model() == this && nodeAt(index.row()))
            rows.push_back(index.row());
    // A selection covering all four columns of row 2 gives row 2 four times. Rows {3, 1, 3, 1}
    // become {1, 3} after sort and unique, so each node comes once, top to bottom.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<TAddrNode *> nodes;
    for (int row : rows)
        nodes.push_back(m_nodes[std::size_t(row)]);
    return nodes;
}

int NodeListModel::rowOf(const TAddrNode *node) const
{
    const auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
    return it == m_nodes.end() ? -1 : int(it - m_nodes.begin());
}

int NodeListModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_nodes.size());
}

int NodeListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NodeTexts::ColumnCount;
}

QVariant NodeListModel::data(const QModelIndex &index, int role) const
{
    // An invalid or stale index answers every role with an empty variant.
    const TAddrNode *node = index.isValid() ? nodeAt(index.row()) : nullptr;
    if (!node)
        return {};
    const bool tile = m_style == ListViewStyle::Tile;
    switch (role) {
    case Qt::DisplayRole:
        return NodeTexts::caption(*node, index.column(), tile);
    case Qt::EditRole:
        // The editor gets the bare name, and only in the name column.
        return index.column() == NodeTexts::NameColumn ? QVariant(node->Name()) : QVariant();
    case Qt::DecorationRole:
        // The icon is shown only in the name column, and only when an image list was given.
        if (index.column() != NodeTexts::NameColumn || !m_icons)
            return {};
        return m_icons->image(node->IconIndex());
    case Qt::ToolTipRole:
        // A tool tip that looks like markup would be drawn as markup.
        return Qt::convertFromPlainText(NodeTexts::hint(*node), Qt::WhiteSpaceNoWrap);
    case TileDetailCountRole:
        return NodeTexts::tileDetailCount(*node);
    case TileDetailRole: {
        QStringList lines;
        // Line n asks caption for column n, so lines are name, address, type and, when
        // tileDetailCount is 4, zones.
        for (int line = 0; line < NodeTexts::tileDetailCount(*node); ++line)
            lines.append(NodeTexts::caption(*node, line, true));
        return lines;
    }
    case IconIndexRole:
        return int(node->IconIndex());
    default:
        return {};
    }
}

QVariant NodeListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Built once, with four titles in column order.
    static const QStringList titles = {QStringLiteral("Название"), QStringLiteral("Vivor"), QStringLiteral("Тип"),
                                       QStringLiteral("Зоны")};
    // A section outside 0 to 3 gets no title.
    return section >= 0 && section < titles.size() ? titles[section] : QVariant();
}

Qt::ItemFlags NodeListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !nodeAt(index.row()))
        return Qt::NoItemFlags;
    // Every existing row can be dragged; only the name cell can be edited.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == NodeTexts::NameColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool NodeListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TAddrNode *node = index.isValid() ? nodeAt(index.row()) : nullptr;
    if (!node || role != Qt::EditRole || index.column() != NodeTexts::NameColumn)
        return false;
    // The text is cut before it is checked: a 40-character entry is stored as its first 32. A
    // refused name leaves the node unchanged and returns false.
    const QString name = NodeName::fit(value.toString());
    if (!NodeName::isWritable(name))
        return false;
    node->SetName(name);
    // The whole row is reported, as each column's tool tip starts with the name.
    emit dataChanged(index, index.siblingAtColumn(NodeTexts::ColumnCount - 1));
    // Lets the other windows show the new name.
    emit nodeRenamed(node);
    return true;
}

QStringList NodeListModel::mimeTypes() const
{
    return {DragMime::kNodesType};
}

Qt::DropActions NodeListModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

QMimeData *NodeListModel::mimeData(const QModelIndexList &indexes) const
{
    // Without a drag manager the view gets no drag data.
    if (!DragManager)
        return nullptr;
    TNodesBuffer &buffer = *DragManager->Buffer;
    // Clearing first keeps nodes from an earlier drag out of this one.
    buffer.Clear();
    buffer.SourceContainer = m_container;
    for (TAddrNode *node : nodesOf(indexes))
        buffer.Add(node);
    // The mime data only names the kind of drag; the receiver reads the nodes from the buffer.
    return DragMime::forNodes();
}
