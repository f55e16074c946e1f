// The tests' side of the wininet double: chooses what the program's connection probe answers.
#include "tests/e2e-windows/ConnectionControl.h"

#include <chrono>
#include <stdexcept>

#include "tests/e2e-windows/Wait.h"

namespace e2e {

namespace {

// A tick comes once a second; a probe budget of n takes n ticks, and one more shows it is done.
std::chrono::milliseconds TicksTimeout(LONG ticks) {
    return kActionTimeout + ticks * 1s;
}

}  // namespace

ConnectionControl::ConnectionControl() {
    using connection_double::SharedState;
    mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                  sizeof(SharedState), connection_double::kMappingName);
    if (mapping_ == nullptr) {
        throw std::runtime_error("cannot create the connection double's shared state");
    }
    state_ = static_cast<SharedState*>(
        MapViewOfFile(mapping_, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(SharedState)));
    if (state_ == nullptr) {
        CloseHandle(mapping_);
        throw std::runtime_error("cannot map the connection double's shared state");
    }
    Offline();
}

ConnectionControl::~ConnectionControl() {
    UnmapViewOfFile(state_);
    CloseHandle(mapping_);
}

void ConnectionControl::Offline() {
    Set(0, connection_double::kOfflineResult, connection_double::kOfflineFlags);
}

void ConnectionControl::AnswerNext(LONG probes, BOOL result, DWORD flags) {
    Set(probes, result, flags);
}

void ConnectionControl::Set(LONG probes, BOOL result, DWORD flags) {
    // Closing the budget first keeps a probe from pairing the old budget with the new answer.
    InterlockedExchange(&state_->probesLeft, 0);
    InterlockedExchange64(&state_->answer, connection_double::PackAnswer(result, flags));
    InterlockedExchange(&state_->probesLeft, probes);
}

LONG ConnectionControl::ProbeCount() const {
    return InterlockedCompareExchange(&state_->probeCount, 0, 0);
}

void ConnectionControl::WaitForTicks(LONG ticks) const {
    const LONG target = ProbeCount() + ticks;
    Await([&] { return ProbeCount() >= target; }, TicksTimeout(ticks),
          "the program's ticks (a probe of the wininet double each)");
}

void ConnectionControl::WaitUntilAnswered() const {
    const LONG left = InterlockedCompareExchange(&state_->probesLeft, 0, 0);
    Await([&] { return InterlockedCompareExchange(&state_->probesLeft, 0, 0) == 0; },
          TicksTimeout(left), "the probes to be used up");
    // A probe is counted before it is answered: a count above this one means a later tick began.
    const LONG used = ProbeCount();
    Await([&] { return ProbeCount() > used; }, TicksTimeout(1), "the tick after the last probe");
}

}  // namespace e2e
