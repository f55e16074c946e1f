// The connection state that the program counts by: NetworkManager, else the kernel's
// interfaces, plus a configured proxy.
#pragma once

#include <string>

#include "platform/Types.h"
#include "platform/linux/NetworkManagerClient.h"
#include "platform/linux/ProxySettings.h"

class ConnectionProbe {
  public:
    struct Sources {
        std::string sysfsRoot = "/sys/class/net";
        ProxySources proxy = ProxySources::User();
    };

    ConnectionProbe();
    explicit ConnectionProbe(Sources sources);

    // False when the probe failed; the state is then all false ("offline"). A configured
    // proxy counts only while some connection is up.
    bool Query(ConnectionState& state);

  private:
    bool QueryConnections(ConnectionState& state);

    std::string sysfsRoot_;
    NetworkManagerClient networkManager_;
    ProxySettings proxy_;
};
