#pragma once
// Draws one cell as CellLooks decided: the filled background, then the text, a
// progress bar or a check box drawn through the widget's style, then the focus
// rectangle. Body cells and the fixed header row use it alike.

#include "controls/CellLook.h"

class QPainter;
class QWidget;

namespace CellPainter {

void paint(QPainter *painter, const QRect &rect, const TMultiCell &cell, const CellLook &look, const QWidget *widget);

} // namespace CellPainter
