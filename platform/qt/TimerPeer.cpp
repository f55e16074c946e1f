// Timer peers: a QTimer per timer. Qt fires them in every loop that processes events, so they
// keep going inside modal forms, message boxes and menus.
#include <QTimer>

#include "platform/Timer.h"
#include "platform/qt/QtBackend.h"

namespace {

class QtTimerPeer : public TimerPeer {
  public:
    explicit QtTimerPeer(TTimer& timer) : timer_(timer) {
        // Precise: the counters add one second per tick, so the ticks must not drift.
        qtTimer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&qtTimer_, &QTimer::timeout, &qtTimer_, [this] { timer_.Fire(); });
        Restart();
    }

    void Restart() override {
        qtTimer_.stop();
        if (timer_.Enabled() && timer_.Interval() > 0)
            qtTimer_.start(static_cast<int>(timer_.Interval()));
    }

  private:
    TTimer& timer_;
    QTimer qtTimer_;
};

}  // namespace

std::unique_ptr<TimerPeer> QtBackend::CreateTimerPeer(TTimer& timer) {
    return std::make_unique<QtTimerPeer>(timer);
}
