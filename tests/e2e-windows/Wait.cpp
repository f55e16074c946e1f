// Polling with a deadline: how the end-to-end tests wait for anything, never with a fixed sleep.
#include "tests/e2e-windows/Wait.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace e2e {

namespace {

constexpr DWORD kPollMs = 20;

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        Sleep(kPollMs);
    }
}

}  // namespace

void Await(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
           const char* what) {
    if (!WaitUntil(condition, timeout)) {
        throw std::runtime_error(std::string("timed out waiting for ") + what + " (" +
                                 std::to_string(timeout.count()) + " ms)");
    }
}

}  // namespace e2e
