#include "platform/ui/TaskBar.h"

#include "platform/ui/XcbAtom.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>

namespace TaskBar {

void keepOff(QWidget &window)
{
    // Other platforms (offscreen among them) may answer for X11 without a connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || window.isVisible())
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // The toolkit keeps states it finds on a window it maps and adds its own.
    const std::array<xcb_atom_t, 2> states = {xcbAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                              xcbAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window.winId()),
                        xcbAtom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, uint32_t(states.size()), states.data());
    xcb_flush(connection);
}

} // namespace TaskBar
