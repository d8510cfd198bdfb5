/*
 * Asks the X server for atoms and window properties, waiting for each reply before returning. Each
 * reply is allocated by XCB and released here with free.
 */
#include "platform/ui/XcbAtom.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

uint32_t xcbAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    // A null reply (the server sent an error or none) gives XCB_ATOM_NONE.
    const uint32_t atom = reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// 16384 units of 4 bytes each cap the value at 65536 bytes.
QByteArray xcbProperty(xcb_connection_t *connection, uint32_t window, const char *name, uint32_t type)
{
    // The length asked for counts 32-bit units.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, xcbAtom(connection, name), type, 0, 16384), nullptr);
    QByteArray bytes;
    // When the property has another type, the reply names that type and carries no value, so the
    // result stays empty.
    if (reply && reply->type == type)
        // The value's length in bytes, whatever the format of its items.
        bytes = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return bytes;
}
