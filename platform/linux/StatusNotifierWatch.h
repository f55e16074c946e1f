// Whether a StatusNotifier host (a panel that shows tray icons over D-Bus) is on the session
// bus, and a call when one comes.
#pragma once

#include <functional>
#include <memory>

#include <QDBusConnection>

class QDBusServiceWatcher;
class QTimer;

class StatusNotifierWatch {
  public:
    explicit StatusNotifierWatch(QDBusConnection bus = QDBusConnection::sessionBus());
    ~StatusNotifierWatch();
    StatusNotifierWatch(const StatusNotifierWatch&) = delete;
    StatusNotifierWatch& operator=(const StatusNotifierWatch&) = delete;

    // The watcher is on the bus and says that a host has registered with it.
    bool HostPresent() const;

    // Runs the handler from the event loop once a host is present: at once when one is, else
    // when a watcher appears with a host or a host registers. Runs once.
    void WhenHostPresent(std::function<void()> handler);

  private:
    void Check();

    QDBusConnection bus_;
    std::unique_ptr<QDBusServiceWatcher> watcher_;
    std::unique_ptr<QTimer> check_;
    std::function<void()> handler_;
};
