/*
 * Derives a cell's colours, content and focus flag from the cell and its drawing state, and places
 * its text by alignment and indents; CellPainter draws what these return.
 */
#include "controls/CellLook.h"

#include "platform/WinColor.h"

namespace CellLooks {

CellLook lookFor(const TMultiCell &cell, const CellState &state, quint32 fixedColor)
{
    CellLook look;
    // Selection colours apply only to a selected cell that is not current while the grid shows its
    // selection, so the current cell keeps its own colours; disabled text is gray either way.
    if (state.hideSelection || state.current || !state.selected) {
        // Fixed cells take the grid's fixedColor instead of their BackColor.
        look.brushColor = state.fixed ? fixedColor : cell.BackColor();
        look.fontColor = cell.Enabled() ? cell.FontColor() : WinColor::clGrayText;
    } else {
        look.brushColor = WinColor::clHighlight;
        look.fontColor = cell.Enabled() ? WinColor::clHighlightText : WinColor::clGrayText;
    }
    switch (cell.CellType()) {
    case mctProgress:
        look.content = CellLook::Content::Progress;
        break;
    case mctCheck:
        look.content = CellLook::Content::Check;
        look.text = cell.Text();
        break;
    default:
        // A password cell keeps what was typed and shows only the mask.
        look.text = cell.CellType() == mctText && !cell.PasswordChar().isNull()
                        ? QString(cell.Text().size(), cell.PasswordChar())
                        : cell.Text();
        break;
    }
    // The mark shows on the current cell unless HideFocus is set and neither the grid nor its
    // editor has focus.
    look.focusRect = state.current && !(state.hideFocus && !state.gridFocused);
    return look;
}

QRect textRect(const TMultiCell &cell, const QRect &rect)
{
    QRect text = rect;
    if (cell.AlignmentH() == mahLeft)
        text.setLeft(rect.left() + cell.IndentH());
    else if (cell.AlignmentH() == mahRight)
        text.setRight(rect.right() - cell.IndentH());
    if (cell.AlignmentV() == mavTop)
        text.setTop(rect.top() + cell.IndentV());
    else if (cell.AlignmentV() == mavBottom)
        text.setBottom(rect.bottom() - cell.IndentV());
    return text;
}

Qt::Alignment textAlignment(const TMultiCell &cell)
{
    // Any value besides centre or right aligns left, and besides centre or bottom, top.
    const Qt::Alignment horizontal = cell.AlignmentH() == mahCenter ? Qt::AlignHCenter
                                     : cell.AlignmentH() == mahRight ? Qt::AlignRight
                                                                     : Qt::AlignLeft;
    const Qt::Alignment vertical = cell.AlignmentV() == mavCenter ? Qt::AlignVCenter
                                   : cell.AlignmentV() == mavBottom ? Qt::AlignBottom
                                                                    : Qt::AlignTop;
    return horizontal | vertical;
}

} // namespace CellLooks
