#pragma once
// Draws the structure list's tiles (a large icon beside the name and the detail
// lines) and opens the in-place name editor, which takes only characters a node
// file can hold. The other views draw as item views do.

#include <QStyledItemDelegate>

class NodeListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// A tile's cell.
    static constexpr QSize kTileSize{320, 80};

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

    /// A name is being edited in place.
    bool isEditing() const { return m_openEditors > 0; }

private:
    mutable int m_openEditors = 0;
};
