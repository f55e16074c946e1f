// XEmbedTrayPresent: the owner of the selection "_NET_SYSTEM_TRAY_S<screen>".
#include "platform/linux/XEmbedTray.h"

#include <cstdlib>
#include <string>

bool XEmbedTrayPresent(xcb_connection_t* connection) {
    // The screen that a connection to $DISPLAY uses by default, as the toolkit's own.
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, name.size(), name.c_str()), nullptr);
    if (atom == nullptr)
        return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    // "Only if exists": an atom that nobody made yet names no tray.
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool present = owner != nullptr && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return present;
}
