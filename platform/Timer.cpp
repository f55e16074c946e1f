// TTimer state; the backend's peer does the timing.
#include "platform/Timer.h"

#include "platform/Dispatcher.h"
#include "platform/WindowApi.h"

TTimer::TTimer() : peer_(PlatformWindows().CreateTimerPeer(*this)) {}

TTimer::~TTimer() = default;

void TTimer::SetInterval(unsigned ms) {
    if (ms == interval_)
        return;
    interval_ = ms;
    if (peer_)
        peer_->Restart();
}

void TTimer::SetEnabled(bool value) {
    if (value == enabled_)
        return;
    enabled_ = value;
    if (peer_)
        peer_->Restart();
}

void TTimer::Fire() {
    EventDispatcher.Dispatch([this] {
        if (enabled_ && OnTimer)
            OnTimer(this);
    });
}
