// TTimer: a repeating timer on the GUI thread; it keeps firing inside modal loops.
#pragma once

#include <memory>

#include "platform/Peers.h"
#include "platform/Types.h"

class TTimer : public TObject {
  public:
    TTimer();
    ~TTimer() override;

    unsigned Interval() const { return interval_; }
    bool Enabled() const { return enabled_; }
    void SetInterval(unsigned ms);
    void SetEnabled(bool value);

    TNotifyEvent OnTimer;

    // The platform's timer event, run through the application's dispatcher.
    void Fire();

  private:
    unsigned interval_ = 1000;
    bool enabled_ = true;
    std::unique_ptr<TimerPeer> peer_;
};
