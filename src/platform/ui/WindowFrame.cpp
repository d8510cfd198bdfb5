#include "platform/ui/WindowFrame.h"

#include "platform/ui/XcbAtom.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

std::optional<QMargins> announcedExtents(const QWindow &handle)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, xcb_window_t(handle.winId()), xcbAtom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::optional<QMargins> extents;
    if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32
        && xcb_get_property_value_length(reply) == 4 * 4) {
        // left, right, top, bottom
        const auto *value = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        extents = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
    }
    std::free(reply);
    return extents;
}

} // namespace

std::optional<QMargins> windowManagerFrame(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    if (!handle || !window.isVisible())
        return std::nullopt;
    // Other platforms (offscreen among them) may answer for X11 without a connection.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return announcedExtents(*handle);
    const QMargins margins = handle->frameMargins();
    const bool whole = margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 && margins.bottom() >= 0;
    if (margins.isNull() || !whole)
        return std::nullopt;
    return margins;
}
