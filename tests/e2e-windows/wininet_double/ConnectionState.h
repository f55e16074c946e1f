// The connection state that the end-to-end tests hand to the wininet double through shared memory.
#pragma once

#include <windows.h>

namespace connection_double {

// The tests create this mapping; the double opens it afresh on every probe, so a program that
// is already running follows each change at its next tick.
inline constexpr wchar_t kMappingName[] = L"Local\\SekundarWininetDouble";

// The tests and the program run in different processes: every field is read and written with
// Interlocked operations only.
struct SharedState {
    LONG64 answer;    // the probe's result in the high half, its flags in the low half
    LONG probesLeft;  // how many more probes get `answer`; the ones after them are offline
    LONG probeCount;  // probes made so far, counted before each is answered
};

inline constexpr BOOL kOfflineResult = TRUE;
inline constexpr DWORD kOfflineFlags = 0;

constexpr LONG64 PackAnswer(BOOL result, DWORD flags) {
    return static_cast<LONG64>((static_cast<ULONG64>(static_cast<DWORD>(result)) << 32) | flags);
}

constexpr BOOL AnswerResult(LONG64 answer) {
    return static_cast<BOOL>(static_cast<ULONG64>(answer) >> 32);
}

constexpr DWORD AnswerFlags(LONG64 answer) {
    return static_cast<DWORD>(static_cast<ULONG64>(answer) & 0xFFFFFFFFu);
}

}  // namespace connection_double
