// DesktopNotifications: GetCapabilities once, Notify per notification, all asynchronous; the
// server's ActivationToken and ActionInvoked signals for our notifications, from the server only.
#include "platform/linux/DesktopNotifications.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <deque>
#include <optional>
#include <utility>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");
// Notifications kept while no server is there: a few, the newest.
constexpr std::size_t kMostKept = 8;

struct Pending {
    QString title;
    QString text;
};

}  // namespace

// The signals reach this object's slots; QtDBus hands them only from the current owner of the
// server's name.
class DesktopNotifications::Receiver : public QObject {
    Q_OBJECT

  public:
    Receiver(Sender sender, QDBusConnection bus)
        : sender_(std::move(sender)),
          bus_(std::move(bus)),
          watcher_(kService, bus_, QDBusServiceWatcher::WatchForRegistration) {
        bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                     SLOT(ActionInvoked(uint, QString)));
        bus_.connect(kService, kPath, kInterface, QStringLiteral("ActivationToken"), this,
                     SLOT(ActivationToken(uint, QString)));
        bus_.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                     SLOT(NotificationClosed(uint, uint)));
        // A server that comes (or comes back) is asked afresh and gets what waited for one.
        connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] {
            capabilities_.reset();
            SendWaiting();
        });
    }

    void Show(const QString& title, const QString& text) {
        waiting_.push_back({title, text});
        if (waiting_.size() > kMostKept)
            waiting_.pop_front();
        SendWaiting();
    }

    std::function<void(const std::string&)> clicked;

  public slots:
    void ActivationToken(uint id, const QString& token) {
        if (shown_.contains(id))
            tokens_[id] = token;
    }

    void ActionInvoked(uint id, const QString& action) {
        if (!shown_.contains(id) || action != kDefaultAction)
            return;
        const std::string token = tokens_.take(id).toStdString();
        if (clicked)
            clicked(token);
    }

    void NotificationClosed(uint id, uint) {
        shown_.remove(id);
        tokens_.remove(id);
    }

  private:
    // Asks for the capabilities first, once per server; then sends everything that waits.
    void SendWaiting() {
        if (waiting_.empty() || asking_)
            return;
        if (!capabilities_) {
            AskCapabilities();
            return;
        }
        while (!waiting_.empty()) {
            Send(waiting_.front());
            waiting_.pop_front();
        }
    }

    void AskCapabilities() {
        asking_ = true;
        const QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, "GetCapabilities");
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* finished) {
                    finished->deleteLater();
                    asking_ = false;
                    const QDBusPendingReply<QStringList> reply = *finished;
                    if (reply.isError()) {
                        // No server on the bus: what waits is sent when one comes.
                        if (!ServerMissing(reply.error()))
                            capabilities_ = QStringList();
                    } else {
                        capabilities_ = reply.value();
                    }
                    SendWaiting();
                });
    }

    // No server runs, or the one that the bus would start for the name could not start.
    static bool ServerMissing(const QDBusError& error) {
        return error.type() == QDBusError::ServiceUnknown ||
               error.type() == QDBusError::Disconnected ||
               error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
               error.name().startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn."));
    }

    void Send(const Pending& notification) {
        QStringList actions;
        if (capabilities_->contains(QStringLiteral("actions")))
            actions << kDefaultAction << QString::fromStdString(sender_.actionLabel);
        // A server that reads markup in the body would take "<" and "&" for it.
        const QString body = capabilities_->contains(QStringLiteral("body-markup"))
                                 ? notification.text.toHtmlEscaped()
                                 : notification.text;
        QVariantMap hints;
        hints.insert(QStringLiteral("desktop-entry"), QString::fromStdString(sender_.desktopEntry));
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Notify");
        call << QString::fromStdString(sender_.appName) << uint(0)
             << QString::fromStdString(sender_.appIcon) << notification.title << body << actions
             << hints << int(-1);
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, notification](QDBusPendingCallWatcher* finished) {
                    finished->deleteLater();
                    const QDBusPendingReply<uint> reply = *finished;
                    if (!reply.isError()) {
                        shown_.insert(reply.value());
                    } else if (ServerMissing(reply.error())) {
                        // The server left meanwhile: the notification waits for the next one.
                        capabilities_.reset();
                        waiting_.push_back(notification);
                    }
                });
    }

    Sender sender_;
    QDBusConnection bus_;
    QDBusServiceWatcher watcher_;
    std::optional<QStringList> capabilities_;  // the server's, once asked
    bool asking_ = false;
    std::deque<Pending> waiting_;
    QSet<uint> shown_;            // our notifications that the server still shows
    QMap<uint, QString> tokens_;  // the activation token for a notification's action
};

DesktopNotifications::DesktopNotifications(Sender sender, QDBusConnection bus)
    : receiver_(std::make_unique<Receiver>(std::move(sender), std::move(bus))) {}

DesktopNotifications::~DesktopNotifications() = default;

void DesktopNotifications::Show(const std::string& title, const std::string& text) {
    receiver_->Show(QString::fromStdString(title), QString::fromStdString(text));
}

void DesktopNotifications::OnClicked(std::function<void(const std::string& token)> handler) {
    receiver_->clicked = std::move(handler);
}

#include "DesktopNotifications.moc"
