// A stand-in for the system's wininet.dll whose connection state the end-to-end tests choose.
#include "tests/e2e-windows/wininet_double/ConnectionState.h"

namespace {

using connection_double::SharedState;

// Takes one probe from the budget; false when the budget is spent.
bool TakeProbe(SharedState& state) {
    for (;;) {
        LONG left = InterlockedCompareExchange(&state.probesLeft, 0, 0);
        if (left <= 0) {
            return false;
        }
        if (InterlockedCompareExchange(&state.probesLeft, left - 1, left) == left) {
            return true;
        }
    }
}

LONG64 Probe() {
    LONG64 answer = connection_double::PackAnswer(connection_double::kOfflineResult,
                                                  connection_double::kOfflineFlags);
    HANDLE mapping =
        OpenFileMappingW(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, connection_double::kMappingName);
    if (mapping == nullptr) {
        return answer;
    }
    void* view = MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(SharedState));
    if (view != nullptr) {
        auto& state = *static_cast<SharedState*>(view);
        InterlockedIncrement(&state.probeCount);
        if (TakeProbe(state)) {
            answer = InterlockedCompareExchange64(&state.answer, 0, 0);
        }
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return answer;
}

}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI
    InternetGetConnectedState(LPDWORD flags, DWORD /*reserved*/) {
    LONG64 answer = Probe();
    if (flags != nullptr) {
        *flags = connection_double::AnswerFlags(answer);
    }
    return connection_double::AnswerResult(answer);
}
