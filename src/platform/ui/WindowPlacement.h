#pragma once
// Where the programs' windows appear when they open: centred on the screen, or over
// another window, or across the top of the screen. The whole frame is placed, title
// bar included, and it stays on the screen's available area. Popups at the caret
// stay whole on the screen.

class QPoint;
class QWidget;

namespace WindowPlacement {

/// Centres the window's frame on the primary screen's available area (without the
/// task bar); without a screen the window stays where it is.
void centreOnScreen(QWidget &window);

/// Moves the window so that its frame's centre is at the point, as far as the
/// screen's available area allows: a frame that would cross its edge is moved
/// inside, and a frame larger than the area keeps its title bar on it.
void centreOn(QWidget &window, const QPoint &centre);

/// Puts the window's frame's top-left corner at the point on the screen, where its
/// form places it, as far as the screen's available area allows.
void moveFrameTo(QWidget &window, const QPoint &topLeft);

/// A window placed "centred on the screen" by its form: centred again every time
/// it is shown, wherever the user left it before.
void centreOnScreenWhenShown(QWidget &window);

/// Puts the window's frame across the top of the screen's available area: its
/// left, top and right edges on the area's, its height its own.
void spanTopOfScreen(QWidget &window);

/// Moves a popup (a list or a hint at the caret) to the point, or as near to it as
/// keeps the popup whole on the available area of the screen under the point.
void placeInsideScreen(QWidget &popup, const QPoint &wanted);

} // namespace WindowPlacement
