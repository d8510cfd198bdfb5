/*
 * Gives the frame widths a window manager has put around a shown window, or none when it has not
 * framed it yet. On X11 they come from the window's _NET_FRAME_EXTENTS property, read over the
 * application's XCB connection; elsewhere from the toolkit's frame margins, kept only when all
 * four are non-negative and not all zero.
 */
#include "platform/ui/WindowFrame.h"

#include "platform/ui/XcbAtom.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstring>

namespace {

std::optional<QMargins> announcedExtents(const QWindow &handle)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const QByteArray bytes = xcbProperty(connection, uint32_t(handle.winId()), "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    uint32_t value[4]; // left, right, top, bottom
    // A missing property, or a value other than four 32-bit numbers, counts as not framed yet.
    if (bytes.size() != sizeof value)
        return std::nullopt;
    std::memcpy(value, bytes.constData(), sizeof value);
    // The property lists left, right, top, bottom; QMargins takes left, top, right, bottom, so
    // items 1 and 2 swap: extents {4, 4, 28, 4} become QMargins(4, 28, 4, 4).
    return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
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
