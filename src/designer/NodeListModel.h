#pragma once
// The node list of a structure window: one row per shown child of the container
// focused in the tree, columns name, address, type and zones. A row holds only
// its node; every text and picture is asked of the node when the view needs it,
// so a refill after a change copies nothing.

#include "designer/ListViewStyle.h"

#include <QAbstractTableModel>

#include <vector>

class ImageList;
class TAddrNode;
class TAddrNodeContainer;

class NodeListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        TileDetailCountRole = Qt::UserRole, ///< lines of a tile, the name's included
        TileDetailRole,              ///< QStringList of those lines, the name first
        IconIndexRole,               ///< the node's IconIndex
    };

    explicit NodeListModel(QObject *parent = nullptr);

    /// Shows the children of the container, only those of exactly the filter class
    /// when it is not empty; a null container shows nothing.
    void fill(TAddrNodeContainer *container, const QString &classFilter);
    void clear();

    /// The texts the tile view shows differ; the pictures come from this list (null: none).
    void setViewStyle(ListViewStyle style, const ImageList *icons);
    ListViewStyle viewStyle() const { return m_style; }

    /// The container the list shows; null when it shows nothing.
    TAddrNodeContainer *container() const { return m_container; }
    TAddrNode *nodeAt(int row) const;
    /// The nodes of the rows, each once, top to bottom: the order commands work in.
    std::vector<TAddrNode *> nodesOf(const QModelIndexList &indexes) const;
    int rowOf(const TAddrNode *node) const;
    const std::vector<TAddrNode *> &nodes() const { return m_nodes; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    /// The in-place rename: the first 32 characters become the node's name. Refused
    /// for a text that a node file cannot hold.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDragActions() const override;
    /// The start of a drag out of the list: the drag manager takes up the rows'
    /// nodes and this list's container; the data only names the kind of drag.
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

signals:
    /// A node took a new name in place; the other windows are to follow.
    void nodeRenamed(TAddrNode *node);

private:
    TAddrNodeContainer *m_container = nullptr;
    std::vector<TAddrNode *> m_nodes;
    ListViewStyle m_style = ListViewStyle::Icons;
    const ImageList *m_icons = nullptr;
};
