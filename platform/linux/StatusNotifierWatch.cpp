// StatusNotifierWatch: the name org.kde.StatusNotifierWatcher and its host property.
#include "platform/linux/StatusNotifierWatch.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QTimer>

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kWatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");
// A panel that does not answer is not waited for longer than this.
constexpr int kCallTimeoutMs = 2000;

}  // namespace

StatusNotifierWatch::StatusNotifierWatch(QDBusConnection bus)
    : bus_(std::move(bus)), check_(std::make_unique<QTimer>()) {
    // Every hint (the name appears, a host registers) asks for one check from the event loop.
    check_->setSingleShot(true);
    check_->setInterval(0);
    QObject::connect(check_.get(), &QTimer::timeout, [this] { Check(); });
}

StatusNotifierWatch::~StatusNotifierWatch() {
    if (watcher_)
        bus_.disconnect(kWatcherService, kWatcherPath, kWatcherInterface,
                        QStringLiteral("StatusNotifierHostRegistered"), check_.get(),
                        SLOT(start()));
}

bool StatusNotifierWatch::HostPresent() const {
    if (!bus_.isConnected() || bus_.interface() == nullptr ||
        !bus_.interface()->isServiceRegistered(kWatcherService))
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << kWatcherInterface << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus_.call(get, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

void StatusNotifierWatch::WhenHostPresent(std::function<void()> handler) {
    handler_ = std::move(handler);
    if (!watcher_ && bus_.isConnected()) {
        watcher_ = std::make_unique<QDBusServiceWatcher>(kWatcherService, bus_,
                                                         QDBusServiceWatcher::WatchForRegistration);
        QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceRegistered, check_.get(),
                         qOverload<>(&QTimer::start));
        // The host may register a moment after the watcher takes its name.
        bus_.connect(kWatcherService, kWatcherPath, kWatcherInterface,
                     QStringLiteral("StatusNotifierHostRegistered"), check_.get(), SLOT(start()));
    }
    check_->start();
}

void StatusNotifierWatch::Check() {
    if (!handler_ || !HostPresent())
        return;
    const std::function<void()> handler = std::move(handler_);
    handler_ = nullptr;
    handler();
}
