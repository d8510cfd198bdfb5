#pragma once
// How a cell is drawn, decided without a widget: its colours from its state
// (fixed, current, selected, disabled), what it shows (text, a progress bar or a
// check box with a caption) and where its text goes.

#include "controls/TMultiCell.h"

#include <QRect>

struct CellState
{
    bool fixed = false;
    bool current = false;
    bool selected = false;      ///< inside the selection rectangle
    bool hideSelection = false; ///< the grid's HideSelection
    bool hideFocus = false;     ///< the grid's HideFocus
    bool gridFocused = false;   ///< the grid or its editor has the focus
};

struct CellLook
{
    enum class Content { Text, Progress, Check };

    quint32 brushColor = 0;
    quint32 fontColor = 0;
    Content content = Content::Text;
    QString text; ///< the drawn text: masked for a password cell, the caption of a check cell
    bool focusRect = false;
};

namespace CellLooks {

CellLook lookFor(const TMultiCell &cell, const CellState &state, quint32 fixedColor);

/// Where the text goes: the cell's rectangle less the indents on the aligned sides,
/// and the alignment within it. A centred text ignores the indents of that direction;
/// a left text starts at left + IndentH, a right one ends at right - IndentH.
QRect textRect(const TMultiCell &cell, const QRect &rect);
Qt::Alignment textAlignment(const TMultiCell &cell);

} // namespace CellLooks
