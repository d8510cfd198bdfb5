/*
 * Draws the structure list's items according to the model's view style. Tiles get their own
 * painting of panel, 32-pixel icon and detail lines, and icons get a wrapped caption through
 * initStyleOption and a cell size from iconCell. Every other style uses QStyledItemDelegate
 * unchanged. The style is read from the item's NodeListModel, so items of any other model draw as
 * standard. Line editors get a Cp1251Validator, and createEditor and destroyEditor keep the count
 * that isEditing reads.
 */
#include "designer/windows/NodeListDelegate.h"

#include "designer/NodeListModel.h"
#include "platform/Cp1251Validator.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr int kMargin = 6;
constexpr int kIconSize = 32;
/// The icon cell's width as the form has it, and its room around icon and name.
constexpr int kIconCellWidth = 106;
constexpr int kIconCellPadding = 4;

// False when the index's model is not a NodeListModel, so such items draw with the standard
// delegate.
bool isStyle(const QModelIndex &index, ListViewStyle style)
{
    const auto *list = qobject_cast<const NodeListModel *>(index.model());
    return list && list->viewStyle() == style;
}

bool isTile(const QModelIndex &index)
{
    return isStyle(index, ListViewStyle::Tile);
}

bool isIcon(const QModelIndex &index)
{
    return isStyle(index, ListViewStyle::Icons);
}

// The tile's text area lies right of the icon column (margin, icon and margin make 44 pixels) and
// is inset by the margin on the other sides; a 320 x 80 tile gives 270 x 68.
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
    // Fills the cell from the model, so the panel draws with this item's state.
    initStyleOption(&cell, index);
    const QWidget *widget = option.widget;
    // With no view widget, the application style draws the panel.
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The whole tile shows the selection; text and picture follow.
    cell.showDecorationSelected = true;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);

    painter->save();
    // A decoration that yields no QImage gives a null image, and then no icon is drawn.
    const QImage icon = index.data(Qt::DecorationRole).value<QImage>();
    if (!icon.isNull()) {
        // The icon is centred vertically, one margin in from the tile's left edge.
        const QRect iconRect(option.rect.left() + kMargin, option.rect.center().y() - kIconSize / 2, kIconSize,
                             kIconSize);
        painter->drawImage(iconRect, icon);
    }
    const QStringList lines = index.data(NodeListModel::TileDetailRole).toStringList();
    const QRect area = textArea(option.rect);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    QFont font = option.font;
    const int lineHeight = QFontMetrics(font).height();
    // The lines are centred as a block, so three lines of 16 pixels in a 68-pixel area start 10
    // pixels down; if there are more than fit, the offset is 0 and they run past the bottom.
    int y = area.top() + qMax(0, (area.height() - lineHeight * int(lines.size())) / 2);
    for (qsizetype line = 0; line < lines.size(); ++line) {
        // The first line (the name) is bold and the detail lines are plain.
        font.setBold(line == 0);
        painter->setFont(font);
        QColor colour = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        // Detail lines take the placeholder colour, except on a selected tile, where all text
        // takes the highlighted text colour.
        if (line > 0 && !selected)
            colour = option.palette.color(QPalette::PlaceholderText);
        painter->setPen(colour);
        const QRect lineRect(area.left(), y, area.width(), lineHeight);
        painter->drawText(lineRect, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(font).elidedText(lines[line], Qt::ElideRight, area.width()));
        y += lineHeight;
    }
    // Restores the font and pen changed above, so the view's later painting is unaffected.
    painter->restore();
}

QSize NodeListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Tiles have a fixed size, whatever the font or text.
    if (isTile(index))
        return kTileSize;
    if (isIcon(index))
        return iconCell(option.font);
    return QStyledItemDelegate::sizeHint(option, index);
}

QSize NodeListDelegate::iconCell(const QFont &font)
{
    const int lines = QFontMetrics(font).lineSpacing() * kIconNameLines;
    // For example, a line spacing of 16 gives 32 for two lines; 12 + 32 + 32 = 76, which is above
    // the 72 floor, so the cell is 106 x 76.
    return {kIconCellWidth, std::max(72, kIconCellPadding * 3 + kIconSize + lines)};
}

QString NodeListDelegate::iconCaption(const QString &name, const QFont &font, int width)
{
    // Words stay whole where they fit; a word wider than the cell breaks anywhere.
    QTextLayout layout(name, font);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    QStringList lines;
    layout.beginLayout();
    // Each pass asks the layout for one more line, and setLineWidth lets it decide where that line
    // ends.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With two lines allowed, the second takes the whole rest of the name, elided, so
        // overflowing text ends in an ellipsis rather than being dropped.
        if (lines.size() == kIconNameLines - 1) {
            lines << QFontMetrics(font).elidedText(name.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
            break;
        }
        // Trimmed so that spaces at a wrap point neither indent nor pad a line.
        lines << name.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // The line separator keeps the caption a single string that the style draws as several lines.
    return lines.join(QChar::LineSeparator);
}

void NodeListDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Only items showing text get the wrapped caption; its width is the cell less padding on both
    // sides, which is 98 pixels.
    if (isIcon(index) && option->features.testFlag(QStyleOptionViewItem::HasDisplay)) {
        option->text = iconCaption(option->text, option->font, kIconCellWidth - 2 * kIconCellPadding);
        // Every name starts right under its icon, one line or two.
        option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    }
}

QWidget *NodeListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The validator is a child of the line edit, so it goes with the editor.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setValidator(new Cp1251Validator(line));
    // The counter rises here and falls in destroyEditor, so isEditing reads it as the number of
    // open editors.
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
    // On a tile the editor covers the top of the text area at its own height, and the icon stays
    // visible.
    editor->setGeometry(area.left(), area.top(), area.width(), editor->sizeHint().height());
}

void NodeListDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    --m_openEditors;
    QStyledItemDelegate::destroyEditor(editor, index);
}
