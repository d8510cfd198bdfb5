#include "designer/windows/NodeListDelegate.h"

#include "designer/NodeListModel.h"
#include "platform/Cp1251Validator.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr int kMargin = 6;
constexpr int kIconSize = 32;

bool isTile(const QModelIndex &index)
{
    const auto *list = qobject_cast<const NodeListModel *>(index.model());
    return list && list->viewStyle() == ListViewStyle::Tile;
}

QRect textArea(const QRect &cell)
{
    return cell.adjusted(kMargin + kIconSize + kMargin, kMargin, -kMargin, -kMargin);
}

} // namespace

void NodeListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!isTile(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The whole tile shows the selection; text and picture follow.
    cell.showDecorationSelected = true;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);

    painter->save();
    const QImage icon = index.data(Qt::DecorationRole).value<QImage>();
    if (!icon.isNull()) {
        const QRect iconRect(option.rect.left() + kMargin, option.rect.center().y() - kIconSize / 2, kIconSize,
                             kIconSize);
        painter->drawImage(iconRect, icon);
    }
    const QStringList lines = index.data(NodeListModel::TileDetailRole).toStringList();
    const QRect area = textArea(option.rect);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    QFont font = option.font;
    const int lineHeight = QFontMetrics(font).height();
    int y = area.top() + qMax(0, (area.height() - lineHeight * int(lines.size())) / 2);
    for (qsizetype line = 0; line < lines.size(); ++line) {
        font.setBold(line == 0);
        painter->setFont(font);
        QColor colour = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        if (line > 0 && !selected)
            colour = option.palette.color(QPalette::PlaceholderText);
        painter->setPen(colour);
        const QRect lineRect(area.left(), y, area.width(), lineHeight);
        painter->drawText(lineRect, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(font).elidedText(lines[line], Qt::ElideRight, area.width()));
        y += lineHeight;
    }
    painter->restore();
}

QSize NodeListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return isTile(index) ? kTileSize : QStyledItemDelegate::sizeHint(option, index);
}

QWidget *NodeListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setValidator(new Cp1251Validator(line));
    if (editor)
        ++m_openEditors;
    return editor;
}

void NodeListDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    if (!isTile(index)) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    const QRect area = textArea(option.rect);
    editor->setGeometry(area.left(), area.top(), area.width(), editor->sizeHint().height());
}

void NodeListDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    --m_openEditors;
    QStyledItemDelegate::destroyEditor(editor, index);
}
