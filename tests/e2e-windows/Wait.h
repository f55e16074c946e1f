// Polling with a deadline: how the end-to-end tests wait for anything, never with a fixed sleep.
#pragma once

#include <chrono>
#include <functional>

namespace e2e {

using namespace std::chrono_literals;

// Generous bounds: Wine on a busy two-core machine can be slow to start a program or to answer;
// a bound only costs time when the awaited thing never comes.
inline constexpr std::chrono::milliseconds kStartTimeout = 30s;
inline constexpr std::chrono::milliseconds kActionTimeout = 20s;

// Checks `condition` every few milliseconds until it holds; when `timeout` passes first, throws
// a failure described by `what`, which ends the test there.
void Await(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
           const char* what);

}  // namespace e2e
