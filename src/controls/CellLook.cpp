#include "CellLook.h"

#include "WinColor.h"

namespace CellLooks {

CellLook lookFor(const TMultiCell &cell, const CellState &state, quint32 fixedColor)
{
    CellLook look;
    if (state.hideSelection || state.current || !state.selected) {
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
    look.focusRect = state.current && !(state.hideFocus && !state.gridFocused);
    return look;
}

QPoint textPosition(const TMultiCell &cell, const QRect &rect, const QSize &textSize)
{
    // Right and bottom are exclusive here, as the platform's rectangles are.
    const int left = rect.left();
    const int right = rect.left() + rect.width();
    const int top = rect.top();
    const int bottom = rect.top() + rect.height();
    int x = left + cell.IndentH();
    if (cell.AlignmentH() == mahCenter)
        x = left + (right - left) / 2 - textSize.width() / 2;
    else if (cell.AlignmentH() == mahRight)
        x = right - textSize.width() - cell.IndentH();
    int y = top + cell.IndentV();
    if (cell.AlignmentV() == mavCenter)
        y = top + (bottom - top) / 2 - textSize.height() / 2;
    else if (cell.AlignmentV() == mavBottom)
        y = bottom - textSize.height() - cell.IndentV();
    return {x, y};
}

} // namespace CellLooks
