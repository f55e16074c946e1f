// Holds the wininet double's connection state for a while and reports how many probes it saw.
//
//   BenchConnection online SECONDS   every probe is online (modem) for SECONDS
//   BenchConnection offline SECONDS  every probe is offline for SECONDS
//   BenchConnection ticks N          exactly N online probes, then waits for the probe after them
//
// Prints "probes COUNT" for the probes made while it held the state. The state lives only as
// long as this process: afterwards every probe is offline again.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "tests/e2e-windows/wininet_double/ConnectionState.h"

namespace {

using connection_double::SharedState;

constexpr DWORD kModem = 0x01;  // INTERNET_CONNECTION_MODEM
// A tick comes once a second; a few more seconds absorb a slow start under load.
constexpr DWORD kSlackMs = 15000;

LONG Read(LONG* field) {
    return InterlockedCompareExchange(field, 0, 0);
}

void Answer(SharedState& state, LONG probes, DWORD flags) {
    // Closing the budget first keeps a probe from pairing the old budget with the new answer.
    InterlockedExchange(&state.probesLeft, 0);
    InterlockedExchange64(&state.answer, connection_double::PackAnswer(TRUE, flags));
    InterlockedExchange(&state.probesLeft, probes);
}

// Polls until `done` holds or `timeoutMs` passes; false on the timeout.
template <typename Condition>
bool AwaitFor(Condition done, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() >= deadline) {
            return false;
        }
        Sleep(10);
    }
    return true;
}

int Usage() {
    std::fputs("usage: BenchConnection online SECONDS | offline SECONDS | ticks N\n", stderr);
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        return Usage();
    }
    const long amount = std::wcstol(argv[2], nullptr, 10);
    const bool online = std::wcscmp(argv[1], L"online") == 0;
    const bool offline = std::wcscmp(argv[1], L"offline") == 0;
    const bool ticks = std::wcscmp(argv[1], L"ticks") == 0;
    if (!(online || offline || ticks) || amount <= 0 || amount > 3600) {
        return Usage();
    }

    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(SharedState), connection_double::kMappingName);
    if (mapping == nullptr) {
        std::fputs("cannot create the connection double's shared state\n", stderr);
        return 1;
    }
    auto* state = static_cast<SharedState*>(
        MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(SharedState)));
    if (state == nullptr) {
        std::fputs("cannot map the connection double's shared state\n", stderr);
        CloseHandle(mapping);
        return 1;
    }

    const LONG first = Read(&state->probeCount);
    bool inTime = true;
    if (ticks) {
        Answer(*state, amount, kModem);
        const DWORD timeout = static_cast<DWORD>(amount) * 1000 + kSlackMs;
        inTime = AwaitFor([&] { return Read(&state->probesLeft) == 0; }, timeout);
        // A probe is counted before it is answered: one more means the last online tick is over.
        const LONG used = Read(&state->probeCount);
        inTime = inTime && AwaitFor([&] { return Read(&state->probeCount) > used; }, kSlackMs);
    } else {
        Answer(*state, online ? MAXLONG : 0, online ? kModem : connection_double::kOfflineFlags);
        Sleep(static_cast<DWORD>(amount) * 1000);
        Answer(*state, 0, connection_double::kOfflineFlags);
    }
    std::printf("probes %ld\n", static_cast<long>(Read(&state->probeCount) - first));
    std::fflush(stdout);

    UnmapViewOfFile(state);
    CloseHandle(mapping);
    if (!inTime) {
        std::fputs("the probes did not come in time\n", stderr);
        return 1;
    }
    return 0;
}
