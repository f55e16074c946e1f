// Timer peers: SetTimer on the application window, so that timers keep firing inside every
// nested loop (modal forms, message boxes, menus) that dispatches messages.
#include "platform/Timer.h"
#include "platform/win32/Win32Backend.h"

namespace {

class Win32TimerPeer : public TimerPeer {
  public:
    Win32TimerPeer(Win32Backend& backend, TTimer& timer)
        : backend_(backend), timer_(timer), id_(backend.AddTimer(timer)) {
        Restart();
    }
    ~Win32TimerPeer() override {
        KillTimer(backend_.ApplicationWindow(), id_);
        backend_.RemoveTimer(id_);
    }

    void Restart() override {
        HWND window = backend_.ApplicationWindow();
        KillTimer(window, id_);
        if (timer_.Enabled() && timer_.Interval() > 0)
            SetTimer(window, id_, timer_.Interval(), nullptr);
    }

  private:
    Win32Backend& backend_;
    TTimer& timer_;
    UINT_PTR id_;
};

}  // namespace

std::unique_ptr<TimerPeer> Win32Backend::CreateTimerPeer(TTimer& timer) {
    return std::make_unique<Win32TimerPeer>(*this, timer);
}

UINT_PTR Win32Backend::AddTimer(TTimer& timer) {
    const UINT_PTR id = nextTimerId_++;
    timers_[id] = &timer;
    return id;
}

void Win32Backend::RemoveTimer(UINT_PTR id) {
    timers_.erase(id);
}
