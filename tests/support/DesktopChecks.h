#pragma once
// What a test asks of a window under a window manager: that it is framed, where its
// frame lies on the screen, and which window has the focus. The frame is the one
// the window system reports for the window (QWindow), not QWidget's copy of it,
// which is brought up to date only when the window moves. A window manager places,
// frames and activates a window in steps of its own, each in its own time: a test
// waits for the state it expects, with the generous bound, and never reads one at once.

#include "platform/ui/WindowFrame.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <cstdlib>

namespace DesktopChecks {

/// Where the user sees the window's frame: its client area with the frame the window
/// manager announces for it; the client area alone before it is framed.
inline QRect frameOf(const QWidget &window)
{
    return window.geometry().marginsAdded(windowManagerFrame(window).value_or(QMargins()));
}

/// Waits until the window is shown and framed, so that frameOf() tells where the
/// user sees it.
inline bool waitForFramed(QWidget &window, int timeoutMs = kGenerousWaitMs)
{
    return QTest::qWaitForWindowExposed(&window, timeoutMs)
        && QTest::qWaitFor([&window] { return isFramed(window); }, timeoutMs);
}

inline QRect availableArea(const QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

/// The whole frame, title bar included, lies on the screen's available area.
inline bool isWhollyOnScreen(const QWidget &window)
{
    return availableArea(window).contains(frameOf(window));
}

/// How far the frame's centre lies from a point, in pixels along each axis.
inline QPoint offCentre(const QWidget &window, const QPoint &centre)
{
    const QPoint d = frameOf(window).center() - centre;
    return {std::abs(d.x()), std::abs(d.y())};
}

/// The title the window manager shows for the window: its _NET_WM_NAME as the
/// toolkit set it on the X server (the toolkit may add to the window's own title).
QString shownTitle(const QWidget &window);

/// Waits until the window is the application's active window.
inline bool waitForActive(QWidget &window, int timeoutMs = kGenerousWaitMs)
{
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, timeoutMs);
}

} // namespace DesktopChecks
