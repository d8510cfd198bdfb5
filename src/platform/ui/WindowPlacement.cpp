#include "platform/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace WindowPlacement {

void centreOnScreen(QWidget &window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        centreOn(window, screen->availableGeometry().center());
}

void centreOn(QWidget &window, const QPoint &centre)
{
    // move() places the frame's top-left corner, so centre the frame, not the client area.
    QRect frame = window.frameGeometry();
    frame.moveCenter(centre);
    window.move(frame.topLeft());
}

} // namespace WindowPlacement
