// Whether an XEmbed tray (the system tray of older X11 panels) runs on the display.
#pragma once

#include <xcb/xcb.h>

// True while a tray manager owns the system tray selection of the display's default screen.
bool XEmbedTrayPresent(xcb_connection_t* connection);
