#include "controls/CellPainter.h"

#include "platform/WinColor.h"

#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionProgressBar>
#include <QWidget>

namespace CellPainter {

namespace {

void paintText(QPainter *painter, const QRect &rect, const TMultiCell &cell, const CellLook &look, const QWidget *widget)
{
    Q_UNUSED(widget);
    if (look.text.isEmpty())
        return;
    // One call lays the text out once; the clip keeps it inside the cell.
    painter->setClipRect(rect);
    painter->setPen(WinColor::toQColor(look.fontColor));
    painter->drawText(CellLooks::textRect(cell, rect), int(CellLooks::textAlignment(cell)) | Qt::TextSingleLine,
                      look.text);
}

// The widget's palette is in its own (active) colour group; a disabled cell is drawn
// in the disabled one, as a disabled control would be.
void setCellColourGroup(QStyleOption &option, const TMultiCell &cell)
{
    option.state.setFlag(QStyle::State_Enabled, cell.Enabled());
    if (!cell.Enabled())
        option.palette.setCurrentColorGroup(QPalette::Disabled);
}

void paintProgress(QPainter *painter, const QRect &rect, const TMultiCell &cell, const QWidget *widget)
{
    QStyleOptionProgressBar option;
    option.initFrom(widget);
    setCellColourGroup(option, cell);
    option.rect = rect;
    option.minimum = cell.MinValue();
    option.maximum = cell.MaxValue();
    option.progress = cell.Progress();
    option.textVisible = false;
    option.state.setFlag(QStyle::State_Horizontal, cell.ProgressOrient() == ProgressOrientation::Horizontal);
    widget->style()->drawControl(QStyle::CE_ProgressBar, &option, painter, widget);
}

void paintCheck(QPainter *painter, const QRect &rect, const TMultiCell &cell, const CellLook &look, const QWidget *widget)
{
    QStyleOptionButton option;
    option.initFrom(widget);
    option.rect = rect.adjusted(cell.IndentH(), cell.IndentV(), 0, 0);
    option.text = look.text;
    setCellColourGroup(option, cell);
    option.state |= cell.Checked() ? QStyle::State_On : QStyle::State_Off;
    option.state &= ~QStyle::State_HasFocus;
    // The caption on the left is the right-to-left layout of a check box.
    option.direction = cell.CheckAlignment() == CaptionSide::Left ? Qt::RightToLeft : Qt::LeftToRight;
    option.palette.setColor(QPalette::ButtonText, WinColor::toQColor(look.fontColor));
    option.palette.setColor(QPalette::WindowText, WinColor::toQColor(look.fontColor));
    option.palette.setColor(QPalette::Window, WinColor::toQColor(look.brushColor));
    painter->setClipRect(rect);
    widget->style()->drawControl(QStyle::CE_CheckBox, &option, painter, widget);
}

// The current cell's dotted frame, drawn whatever the focus came from: styles draw
// their focus frame only after keyboard navigation, and a read-only grid would then
// never show where the user is. Its colour is the inverse of the cell's, as a frame
// drawn by inverting the pixels would be.
void paintFocusMark(QPainter *painter, const QRect &rect, const CellLook &look)
{
    const QColor back = WinColor::toQColor(look.brushColor);
    QPen pen(QColor(255 - back.red(), 255 - back.green(), 255 - back.blue()));
    pen.setStyle(Qt::DotLine);
    pen.setWidth(0);
    painter->setClipping(false);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(pen);
    painter->drawRect(rect.adjusted(1, 1, -2, -2));
}

} // namespace

void paint(QPainter *painter, const QRect &rect, const TMultiCell &cell, const CellLook &look, const QWidget *widget)
{
    if (rect.isEmpty())
        return;
    painter->save();
    painter->fillRect(rect, WinColor::toQColor(look.brushColor));
    switch (look.content) {
    case CellLook::Content::Text: paintText(painter, rect, cell, look, widget); break;
    case CellLook::Content::Progress: paintProgress(painter, rect, cell, widget); break;
    case CellLook::Content::Check: paintCheck(painter, rect, cell, look, widget); break;
    }
    if (look.focusRect)
        paintFocusMark(painter, rect, look);
    painter->restore();
}

} // namespace CellPainter
