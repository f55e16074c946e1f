// Ends a launcher's startup sequence on X11: the "remove" message of the startup-notification
// protocol, broadcast on the root windows over an xcb connection.
#pragma once

#include <xcb/xcb.h>

#include <string>

// "remove: ID=<id>"; an id with a space, a quote or a backslash stands in quotes, with a
// backslash before each quote and backslash.
std::string StartupRemoveMessage(const std::string& id);

// Tells the launcher that started the program with startup id `id` (DESKTOP_STARTUP_ID) that
// the start is complete: its busy cursor and its task bar entry end. A launcher ignores an id
// that it does not know or whose sequence has ended already.
void CompleteStartup(xcb_connection_t* connection, const std::string& id);
