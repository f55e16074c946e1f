// GoogleTest's porting hook for this cross build: a Notification without std::mutex.
// The compiler's win32 thread model has neither std::mutex nor std::condition_variable, which
// GoogleTest's own Notification needs on Windows. GoogleTest uses the class only to start
// threads of its own, which these tests never ask for; a flag that the waiter polls serves.
#pragma once

#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
public:
    Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { notified_.store(true); }
    void WaitForNotification() {
        while (!notified_.load()) {
        }
    }

private:
    std::atomic<bool> notified_{false};
};

}  // namespace testing::internal
