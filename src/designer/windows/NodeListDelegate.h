#pragma once
// Draws the structure list's tiles (a large icon beside the name and the detail
// lines) and its icons (a large icon above the name, which wraps and is cut short
// within its grid cell, so that a long name neither runs into its neighbour nor
// pushes its icon off the grid), and opens the in-place name editor, which takes
// only characters a node file can hold. The other views draw as item views do.

#include <QStyledItemDelegate>

class NodeListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// A tile's cell.
    static constexpr QSize kTileSize{320, 80};
    /// Lines a name may take under its icon.
    static constexpr int kIconNameLines = 2;

    /// An icon's cell for the font: as wide as the form has it, high enough for the
    /// icon and the name's lines.
    static QSize iconCell(const QFont &font);
    /// The name as it stands under its icon: wrapped to the width, at most
    /// kIconNameLines lines (a line separator between them), the last cut short
    /// with "…".
    static QString iconCaption(const QString &name, const QFont &font, int width);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

    /// A name is being edited in place.
    bool isEditing() const { return m_openEditors > 0; }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    mutable int m_openEditors = 0;
};
