#pragma once
// Where the plan window draws a plan picture: as large as its paint box allows,
// keeping the picture's proportions, centred. Plan points map into this rectangle.

#include "model/Canvas.h"

#include <QSize>

/// The picture fills the box's width when the box is relatively taller than the
/// picture, else its height; integer arithmetic, halves truncated. An empty
/// rectangle for an empty box or picture.
CanvasRect ComputeViewRect(QSize box, QSize picture);
