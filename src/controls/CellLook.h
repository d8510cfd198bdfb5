#pragma once
// How a cell is drawn, decided without a widget: its colours from its state
// (fixed, current, selected, disabled), what it shows (text, a progress bar or a
// check box with a caption) and where its text goes.

#include "TMultiCell.h"

#include <QPoint>
#include <QRect>
#include <QSize>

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

/// Top-left of the text of the given size in rect, after the cell's alignment and indents.
QPoint textPosition(const TMultiCell &cell, const QRect &rect, const QSize &textSize);

} // namespace CellLooks
