// The rule that turns the reported connections into "online".
#include "core/Connection.h"

bool CountsAsOnline(const ConnectionState& state) {
    return state.modem || state.proxy;
}
