#pragma once
// Draws one cell as CellLooks decided: the filled background, then the text, a
// progress bar or a check box drawn through the widget's style (in disabled colours
// for a disabled cell), then the focus mark. Body cells and the fixed header row use it alike.

#include "controls/CellLook.h"

class QPainter;
class QWidget;

namespace CellPainter {

void paint(QPainter *painter, const QRect &rect, const TMultiCell &cell, const CellLook &look, const QWidget *widget);

} // namespace CellPainter
