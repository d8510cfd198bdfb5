#pragma once
// Where the programs' windows appear when they open: centred on the screen, or over
// another window. The whole frame is centred, title bar included.

class QPoint;
class QWidget;

namespace WindowPlacement {

/// Centres the window's frame on the primary screen's available area (without the
/// task bar); without a screen the window stays where it is.
void centreOnScreen(QWidget &window);

/// Moves the window so that its frame's centre is at the point.
void centreOn(QWidget &window, const QPoint &centre);

} // namespace WindowPlacement
