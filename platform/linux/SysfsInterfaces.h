// The connection state that the kernel's network interfaces show, for systems without
// NetworkManager.
#pragma once

#include <string>

#include "platform/Types.h"

// Reads the interfaces below root (normally /sys/class/net). An interface that is up and
// is a PPP link or a wwan device is a modem connection; any other non-loopback interface
// that is up is a LAN. Returns false when root cannot be read.
bool ReadSysfsInterfaces(const std::string& root, ConnectionState& state);
