// The connection state as the platform reports it.
#pragma once

#include "platform/Types.h"

class ConnectionApi {
  public:
    virtual ~ConnectionApi() = default;
    // False when the probe itself failed; that counts as offline, never as an error.
    virtual bool QueryConnectionState(ConnectionState& state) = 0;
};

// The connection probe of this platform; each backend library defines it.
ConnectionApi& PlatformConnection();
