// A fake /sys/class/net: interfaces with type, flags, operstate and uevent files.
#pragma once

#include <string>

#include "tests/linux/TempDir.h"

struct FakeInterface {
    std::string name;
    int type = 1;                  // ARPHRD_ETHER
    std::string flags = "0x1003";  // IFF_UP | IFF_BROADCAST | IFF_MULTICAST
    std::string operstate = "up";
    std::string uevent;
};

inline void AddInterface(const TempDir& root, const FakeInterface& interface) {
    root.Write(interface.name + "/type", std::to_string(interface.type) + "\n");
    root.Write(interface.name + "/flags", interface.flags + "\n");
    root.Write(interface.name + "/operstate", interface.operstate + "\n");
    root.Write(interface.name + "/uevent", "INTERFACE=" + interface.name + "\n" + interface.uevent);
}
