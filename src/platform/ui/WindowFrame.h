#pragma once
// The frame a window manager has put around one of our windows (title bar and
// borders), as the user sees it.

#include <QMargins>

#include <optional>

class QWidget;

/// The frame's widths around the window's client area, once the window manager has
/// framed the window; none before. On X11 they are the extents the window manager
/// itself announces on the window (_NET_FRAME_EXTENTS): the toolkit's own figure is
/// worked out from the window tree and, while the frame is still being built, can be
/// any size at all. Other platforms give the toolkit's figure where it is whole.
std::optional<QMargins> windowManagerFrame(const QWidget &window);

/// The window manager has given the window its frame (title bar and borders).
inline bool isFramed(const QWidget &window)
{
    return windowManagerFrame(window).has_value();
}
