// Desktop notifications against a notification server stand-in on the private bus: what Notify
// carries, a click reported with its token (from the server only, for our notifications only),
// and a notification that waits for a server that is not there yet.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/DesktopNotifications.h"
#include "tests/linux/EventLoop.h"
#include "tests/linux/PrivateBus.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

const DesktopNotifications::Sender kSender{"Sekundar", "sekundar", "io.github.sekundar.Sekundar",
                                           "Открыть"};

// A connection of its own to the private bus, as another process would have.
QDBusConnection Connect(const QString& name) {
    return QDBusConnection::connectToBus(PrivateBus::Instance().Address(), name);
}

// One Notify call as the server received it.
struct Notify {
    QString appName;
    uint replacesId = 0;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int timeout = 0;
};

// The server: answers GetCapabilities and Notify (ids from 7 on), and sends signals.
class Server : public QDBusVirtualObject {
  public:
    explicit Server(QStringList capabilities, const QString& connection = "server")
        : capabilities_(std::move(capabilities)), bus_(Connect(connection)) {}
    ~Server() override { Leave(); }

    void Join() {
        bus_.registerVirtualObject(kPath, this);
        bus_.interface()->registerService(kService);
    }
    void Leave() {
        bus_.unregisterObject(kPath);
        bus_.interface()->unregisterService(kService);
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("GetCapabilities")) {
            connection.send(message.createReply(QVariant(capabilities_)));
            return true;
        }
        if (message.member() == QLatin1String("Notify")) {
            const QList<QVariant> a = message.arguments();
            notifications.push_back({a[0].toString(), a[1].toUInt(), a[2].toString(),
                                     a[3].toString(), a[4].toString(), a[5].toStringList(),
                                     qdbus_cast<QVariantMap>(a[6]), a[7].toInt()});
            connection.send(message.createReply(QVariant::fromValue(nextId_++)));
            return true;
        }
        return false;
    }

    void Signal(const QString& name, const QList<QVariant>& arguments) {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, name);
        signal.setArguments(arguments);
        bus_.send(signal);
    }
    uint LastId() const { return nextId_ - 1; }
    // A round trip to the bus: what this connection sent before has been routed.
    void Ping() { bus_.interface()->isServiceRegistered(kService); }

    std::vector<Notify> notifications;

  private:
    QStringList capabilities_;
    QDBusConnection bus_;
    uint nextId_ = 7;
};

class DesktopNotificationsTest : public ::testing::Test {
  protected:
    void TearDown() override { Disconnect(); }

    static void Disconnect() {
        for (const char* name : {"client", "server", "impostor"})
            QDBusConnection::disconnectFromBus(QString::fromLatin1(name));
    }

    // A client whose clicks are written down.
    std::unique_ptr<DesktopNotifications> Client() {
        auto client = std::make_unique<DesktopNotifications>(kSender, Connect("client"));
        client->OnClicked([this](const std::string& token) { clicks.push_back(token); });
        return client;
    }

    // One notification sent to a server with these capabilities: what Notify carried.
    void Check(const QStringList& capabilities, const QStringList& actions, const QString& body);

    std::vector<std::string> clicks;
};

TEST_F(DesktopNotificationsTest, ANotificationNamesTheProgramAndOffersOpenWhereActionsShow) {
    const struct {
        QStringList capabilities;
        QStringList actions;
        QString body;
    } cases[] = {
        {{"body", "actions"}, {"default", "Открыть"}, "Осталось < 5 & мало"},
        {{"body"}, {}, "Осталось < 5 & мало"},
        {{"body", "body-markup"}, {}, "Осталось &lt; 5 &amp; мало"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capabilities.join(' ').toStdString());
        Check(c.capabilities, c.actions, c.body);
        Disconnect();
    }
}

void DesktopNotificationsTest::Check(const QStringList& capabilities, const QStringList& actions,
                                     const QString& body) {
    Server server(capabilities);
    server.Join();
    auto client = Client();
    client->Show("Sekundar", "Осталось < 5 & мало");
    ASSERT_TRUE(EventuallyTrue([&] { return server.notifications.size() == 1; }));
    const Notify& notify = server.notifications[0];
    EXPECT_EQ(notify.appName, "Sekundar");
    EXPECT_EQ(notify.replacesId, 0u);
    EXPECT_EQ(notify.appIcon, "sekundar");
    EXPECT_EQ(notify.summary, "Sekundar");
    EXPECT_EQ(notify.body, body);
    EXPECT_EQ(notify.actions, actions);
    EXPECT_EQ(notify.hints.value("desktop-entry").toString(), "io.github.sekundar.Sekundar");
    EXPECT_EQ(notify.timeout, -1);
}

// The token comes before the action; signals of another sender, for other notifications or
// for other actions are no click of ours. Each sender's messages arrive in order, so what the
// server sends after a reply finds the client knowing the notification.
TEST_F(DesktopNotificationsTest, AClickOnOurNotificationIsReportedWithItsToken) {
    Server server({"actions"});
    server.Join();
    auto client = Client();
    client->Show("Sekundar", "a");
    ASSERT_TRUE(EventuallyTrue([&] { return server.notifications.size() == 1; }));
    const uint ours = server.LastId();

    Server impostor({}, "impostor");
    impostor.Signal("ActivationToken", {ours, QString("stolen")});
    impostor.Signal("ActionInvoked", {ours, QString("default")});
    impostor.Ping();  // the bus has passed them on before the server's
    server.Signal("ActionInvoked", {ours + 1, QString("default")});
    server.Signal("ActionInvoked", {ours, QString("other")});
    server.Signal("ActivationToken", {ours, QString("token-1")});
    server.Signal("ActionInvoked", {ours, QString("default")});
    ASSERT_TRUE(EventuallyTrue([&] { return !clicks.empty(); }));
    EXPECT_EQ(clicks, std::vector<std::string>{"token-1"});

    // A closed notification takes its clicks with it; a token serves one click.
    client->Show("Sekundar", "b");
    ASSERT_TRUE(EventuallyTrue([&] { return server.notifications.size() == 2; }));
    const uint second = server.LastId();
    server.Signal("NotificationClosed", {ours, 2u});
    server.Signal("ActionInvoked", {ours, QString("default")});
    server.Signal("ActivationToken", {second, QString("token-2")});
    server.Signal("ActionInvoked", {second, QString("default")});
    server.Signal("ActionInvoked", {second, QString("default")});
    ASSERT_TRUE(EventuallyTrue([&] { return clicks.size() == 3; }));
    EXPECT_EQ(clicks, (std::vector<std::string>{"token-1", "token-2", ""}));
}

// Nothing waits for the server, and nothing is lost while none is there: what was asked for is
// sent when one comes.
TEST_F(DesktopNotificationsTest, NotificationsWaitForAServerThatIsNotThereYet) {
    auto client = Client();
    client->Show("Sekundar", "first");
    client->Show("Sekundar", "second");
    RunEvents(300);  // the client finds no server
    Server server({"actions"});
    server.Join();
    ASSERT_TRUE(EventuallyTrue([&] { return server.notifications.size() == 2; }));
    EXPECT_EQ(server.notifications[0].body, "first");
    EXPECT_EQ(server.notifications[1].body, "second");
    EXPECT_EQ(server.notifications[1].actions, (QStringList{"default", "Открыть"}));
}

}  // namespace
