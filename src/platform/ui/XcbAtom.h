#pragma once
// The X server's number for a name such as "_NET_WM_STATE" (an atom), and a window's
// property by that name, for the few window properties the toolkit has no call for.

#include <QByteArray>

#include <cstdint>

struct xcb_connection_t;

/// The atom of the name on that connection, made when the server has none yet;
/// 0 (no atom) when the server does not answer.
uint32_t xcbAtom(xcb_connection_t *connection, const char *name);

/// The value of the window's property of that name and type, as the bytes it holds
/// (up to 64 KiB); empty when the window has none or the server does not answer.
QByteArray xcbProperty(xcb_connection_t *connection, uint32_t window, const char *name, uint32_t type);
