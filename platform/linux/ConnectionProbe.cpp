// ConnectionProbe: NetworkManager with the kernel's modem links, /sys/class/net without it, the
// proxy on top.
#include "platform/linux/ConnectionProbe.h"

#include "platform/linux/SysfsInterfaces.h"

ConnectionProbe::ConnectionProbe() : ConnectionProbe(Sources{}) {}

ConnectionProbe::ConnectionProbe(Sources sources)
    : sysfsRoot_(std::move(sources.sysfsRoot)), proxy_(std::move(sources.proxy)) {}

bool ConnectionProbe::Query(ConnectionState& state) {
    if (!QueryConnections(state)) {
        state = ConnectionState{};
        return false;
    }
    state.proxy = (state.modem || state.lan) && proxy_.Configured();
    return true;
}

bool ConnectionProbe::QueryConnections(ConnectionState& state) {
    switch (networkManager_.Query(state)) {
        case NetworkManagerClient::Answer::Connections: {
            // A modem link brought up outside NetworkManager (pppd, wvdial) counts all the same.
            ConnectionState kernel;
            if (ReadSysfsInterfaces(sysfsRoot_, kernel) && kernel.modem)
                state.modem = true;
            return true;
        }
        case NetworkManagerClient::Answer::Absent:
            return ReadSysfsInterfaces(sysfsRoot_, state);
        case NetworkManagerClient::Answer::Failed:
            break;
    }
    return false;
}
