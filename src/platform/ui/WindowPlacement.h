#pragma once
// Where the programs' windows appear when they open: centred on the screen, or over
// another window. The whole frame is centred, title bar included. Popups at the
// caret stay whole on the screen.

class QPoint;
class QWidget;

namespace WindowPlacement {

/// Centres the window's frame on the primary screen's available area (without the
/// task bar); without a screen the window stays where it is.
void centreOnScreen(QWidget &window);

/// Moves the window so that its frame's centre is at the point.
void centreOn(QWidget &window, const QPoint &centre);

/// Moves a popup (a list or a hint at the caret) to the point, or as near to it as
/// keeps the popup whole on the available area of the screen under the point.
void placeInsideScreen(QWidget &popup, const QPoint &wanted);

} // namespace WindowPlacement
