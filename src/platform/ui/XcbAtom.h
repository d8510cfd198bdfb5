#pragma once
// The X server's number for a name such as "_NET_WM_STATE" (an atom), for the few
// window properties the toolkit has no call for.

#include <cstdint>

struct xcb_connection_t;

/// The atom of the name on that connection, made when the server has none yet;
/// 0 (no atom) when the server does not answer.
uint32_t xcbAtom(xcb_connection_t *connection, const char *name);
