/*
 * Talks to the X server directly over XCB. The constructor connects, and every query returns an
 * empty result when that failed, so a test can check connected() first. Window properties are read
 * as raw bytes and split into 32-bit values: window ids for the client list, atoms for state and
 * type. click translates the point to root coordinates and sends a synthetic press and release to
 * the window.
 */
#include "support/ForeignWindows.h"

#include "platform/ui/XcbAtom.h"
#include "support/WaitFor.h"


#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

ForeignWindows::ForeignWindows()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // A failed connection must still be freed, and m_connection stays null so the other methods do
    // nothing.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    // Only the first screen's root is used, both for the client list and for translating clicks.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

ForeignWindows::~ForeignWindows()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

uint32_t ForeignWindows::atom(const char *name)
{
    return xcbAtom(m_connection, name);
}

QByteArray ForeignWindows::property(uint32_t window, const char *name, uint32_t type)
{
    return xcbProperty(m_connection, window, name, type);
}

QList<uint32_t> ForeignWindows::managedWindows()
{
    QList<uint32_t> windows;
    if (!m_connection)
        return windows;
    const QByteArray list = property(m_root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
    // The property is an array of 32-bit ids, and a trailing partial value is ignored.
    for (qsizetype i = 0; i + 4 <= list.size(); i += 4) {
        uint32_t window = 0;
        std::memcpy(&window, list.constData() + i, 4);
        windows.append(window);
    }
    return windows;
}

QString ForeignWindows::title(uint32_t window)
{
    return m_connection ? QString::fromUtf8(property(window, "_NET_WM_NAME", atom("UTF8_STRING"))) : QString();
}

uint32_t ForeignWindows::processId(uint32_t window)
{
    const QByteArray value = m_connection ? property(window, "_NET_WM_PID", XCB_ATOM_CARDINAL) : QByteArray();
    uint32_t pid = 0;
    if (value.size() >= 4)
        std::memcpy(&pid, value.constData(), 4);
    return pid;
}

QStringList ForeignWindows::atomNames(uint32_t window, const char *name)
{
    QStringList names;
    if (!m_connection)
        return names;
    const QByteArray atoms = property(window, name, XCB_ATOM_ATOM);
    for (qsizetype i = 0; i + 4 <= atoms.size(); i += 4) {
        uint32_t value = 0;
        std::memcpy(&value, atoms.constData() + i, 4);
        // Each atom costs one server round trip, and an atom with no reply is left out, so the
        // result can be shorter than the property.
        xcb_get_atom_name_reply_t *reply =
            xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, value), nullptr);
        if (reply)
            names << QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        std::free(reply);
    }
    return names;
}

QStringList ForeignWindows::waitForAtom(uint32_t window, const char *property, const QString &name, int timeoutMs)
{
    QStringList names;
    // pollFor keeps calling until the name appears or the time-out passes; either way, names keeps
    // the last read.
    pollFor([&] {
        names = atomNames(window, property);
        return names.contains(name);
    }, timeoutMs);
    return names;
}

QRect ForeignWindows::clientRect(uint32_t window)
{
    if (!m_connection)
        return {};
    xcb_get_geometry_reply_t *reply =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    // Only width and height are taken; the origin is 0,0 because the rect is in the window's own
    // coordinates.
    const QRect rect = reply ? QRect(0, 0, reply->width, reply->height) : QRect();
    std::free(reply);
    return rect;
}

void ForeignWindows::click(uint32_t window, const QPoint &point)
{
    if (!m_connection)
        return;
    xcb_translate_coordinates_reply_t *onScreen = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, int16_t(point.x()), int16_t(point.y())),
        nullptr);
    // If translation fails, the point is used as though the window sat at the root's origin.
    const QPoint root = onScreen ? QPoint(onScreen->dst_x, onScreen->dst_y) : point;
    std::free(onScreen);
    // Sent to the program that made the window, as the server sends a real click.
    for (const uint8_t type : {uint8_t(XCB_BUTTON_PRESS), uint8_t(XCB_BUTTON_RELEASE)}) {
        xcb_button_press_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = type;
        event.detail = 1;
        event.time = XCB_CURRENT_TIME;
        event.root = m_root;
        event.event = window;
        event.child = XCB_NONE;
        event.root_x = int16_t(root.x());
        event.root_y = int16_t(root.y());
        event.event_x = int16_t(point.x());
        event.event_y = int16_t(point.y());
        // Button 1 is used, and the release carries button 1 in its state because the button was
        // held until then.
        event.state = type == XCB_BUTTON_RELEASE ? uint16_t(XCB_BUTTON_MASK_1) : uint16_t(0);
        event.same_screen = 1;
        // With propagation off and an empty event mask, the event goes to the client that created
        // the window.
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    }
    xcb_flush(m_connection);
}
