// Waiting in the tests of the Linux services: the event loop runs until something holds.
#pragma once

#include <QCoreApplication>
#include <chrono>
#include <functional>

// Runs the event loop until the condition holds or ten seconds have passed.
inline bool EventuallyTrue(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs the event loop for a while, for what is sent meanwhile to arrive.
inline void RunEvents(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
