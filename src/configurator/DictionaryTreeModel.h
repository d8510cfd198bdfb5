#pragma once
// The object tree of the configurator as an item model: a root for the file, then the
// objects and sub-indices DictionaryTree says are shown. Column 0 holds the caption
// ("ParameterName:UserText" for an object), column 1 the value as the configurator
// shows it. Editing a node's text changes its object's user text. Nodes carry numbers
// (TreeNodeId) that a rebuild never reuses.

#include "configurator/NodeData.h"
#include "configurator/TreeNodeId.h"

#include <QAbstractItemModel>
#include <QList>

#include <memory>
#include <unordered_map>
#include <vector>

class TDictionary;
class TElement;

namespace tunexa {

class DictionaryTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    /// The node's NodeState as an int.
    static constexpr int StateRole = Qt::UserRole + 1;

    explicit DictionaryTreeModel(QObject *parent = nullptr);
    ~DictionaryTreeModel() override;

    /// Rebuilds the tree over the dictionary: the root is named rootName, or the
    /// dictionary's NodeName when that is empty. Formula objects get their Changed
    /// mark, every other object and sub-index loses it. All marks start at none.
    void BuildTree(TDictionary *dictionary, const QString &rootName);
    /// Names the root anew (the name given on the command line, or NodeName).
    void SetRootCaption(const QString &caption);

    QModelIndex root() const;
    /// The data of a node; nullptr for an invalid index.
    NodeData *nodeData(const QModelIndex &index) const;
    TElement *element(const QModelIndex &index) const;
    TreeNodeId nodeId(const QModelIndex &index) const;
    /// The node of that number in this tree; invalid when the tree was rebuilt since.
    QModelIndex indexOfNode(TreeNodeId id) const;
    QModelIndex FindNodeOfElement(const TElement *element) const;
    /// The objects' nodes, the root's children in order.
    QList<QModelIndex> objectNodes() const;
    /// Every node after the root, each object followed by its sub-indices.
    QList<QModelIndex> depthFirstNodes() const;
    /// The node after this one in depth-first order; the node itself when it is the last.
    QModelIndex nextInDepthFirst(const QModelIndex &index) const;

    void SetState(const QModelIndex &index, NodeState state);
    /// Forms the caption again from the object's name and user text.
    void RefreshCaption(const QModelIndex &index);
    /// The node's value changed: its row is drawn again.
    void RefreshNode(const QModelIndex &index);
    /// Values changed (a device read): every value cell is drawn again.
    void RefreshValues();
    /// What a message about the node names: its caption, for a sub-index the
    /// object's caption, " \ " and its own.
    QString MessageObjectText(const QModelIndex &index) const;

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /// Qt::EditRole on an object's node: the text becomes the object's UserText
    /// (sub-indices have none in a device file, so their nodes are not editable).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    /// The user accepted a new user text for the node's object.
    void userTextEdited(const QModelIndex &index);

private:
    struct Node;
    Node *nodeAt(const QModelIndex &index) const;
    Node *addNode(Node *parent, TElement *element, const QString &caption);
    QModelIndex indexOf(const Node *node, int column = 0) const;

    TDictionary *m_dictionary = nullptr;
    std::unique_ptr<Node> m_root;
    std::unordered_map<TreeNodeId, Node *> m_nodesById;
    TreeNodeId m_lastId = kNoNode;
};

} // namespace tunexa
