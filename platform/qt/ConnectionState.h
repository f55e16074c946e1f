// What the connection probe found: a modem connection, a LAN and a usable proxy.
#pragma once

struct ConnectionState {
    bool modem = false;
    bool lan = false;
    bool proxy = false;
};
