// NetworkManagerClient: modem and LAN connections from NetworkManager's active connections.
#include "platform/linux/NetworkManagerClient.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QList>
#include <QMap>
#include <QSet>
#include <QVariantMap>
#include <atomic>
#include <optional>
#include <vector>

namespace {

using ConnectionSettings = QMap<QString, QVariantMap>;

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kManagerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString kActiveInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString kSettingsInterface =
    QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

constexpr uint kStateActivated = 2;  // NM_ACTIVE_CONNECTION_STATE_ACTIVATED

QString UniqueConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("sekundar-networkmanager-%1").arg(++counter);
}

QDBusMessage PropertiesCall(const QString& path, const QString& method) {
    return QDBusMessage::createMethodCall(kService, path, kPropertiesInterface, method);
}

bool NoNetworkManager(const QDBusError::ErrorType error) {
    return error == QDBusError::ServiceUnknown || error == QDBusError::Disconnected ||
           error == QDBusError::NoServer;
}

// The active connection went away between the list and the question about it.
bool Vanished(const QDBusError::ErrorType error) {
    return error == QDBusError::UnknownObject || error == QDBusError::UnknownInterface ||
           error == QDBusError::UnknownMethod || error == QDBusError::UnknownProperty;
}

QVariant Unwrapped(const QVariant& value) {
    if (value.canConvert<QDBusVariant>())
        return qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

// An answer of another type would read as "no connections".
bool IsObjectPathList(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QList<QDBusObjectPath>>())
        return true;
    return value.metaType() == QMetaType::fromType<QDBusArgument>() &&
           qvariant_cast<QDBusArgument>(value).currentSignature() == QStringLiteral("ao");
}

}  // namespace

NetworkManagerClient::NetworkManagerClient(int timeoutMs)
    : timeoutMs_(timeoutMs), connectionName_(UniqueConnectionName()) {
    static const QMetaType registered = qDBusRegisterMetaType<ConnectionSettings>();
    (void)registered;
}

NetworkManagerClient::~NetworkManagerClient() {
    Disconnect();
}

bool NetworkManagerClient::Connected() {
    if (connected_ && QDBusConnection(connectionName_).isConnected())
        return true;
    // A lost bus is not given back by Qt: drop the dead connection and open a new one.
    Disconnect();
    connected_ = true;
    if (QDBusConnection::connectToBus(QDBusConnection::SystemBus, connectionName_).isConnected())
        return true;
    Disconnect();
    return false;
}

void NetworkManagerClient::Disconnect() {
    if (connected_)
        QDBusConnection::disconnectFromBus(connectionName_);
    connected_ = false;
    owner_.clear();
    kinds_.clear();
}

NetworkManagerClient::Answer NetworkManagerClient::Query(ConnectionState& state) {
    state = ConnectionState{};
    if (!Connected())
        return Answer::Absent;
    QDBusConnection bus(connectionName_);

    QDBusMessage list = PropertiesCall(kManagerPath, QStringLiteral("Get"));
    list << kManagerInterface << QStringLiteral("ActiveConnections");
    const QDBusMessage listReply = bus.call(list, QDBus::Block, timeoutMs_);
    if (listReply.type() != QDBusMessage::ReplyMessage) {
        const auto error = QDBusError(listReply).type();
        if (error == QDBusError::Disconnected || error == QDBusError::NoServer)
            Disconnect();
        if (NoNetworkManager(error)) {
            owner_.clear();
            kinds_.clear();
            return Answer::Absent;
        }
        return Answer::Failed;
    }
    if (listReply.arguments().size() != 1)
        return Answer::Failed;
    const QVariant listed = Unwrapped(listReply.arguments().at(0));
    if (!IsObjectPathList(listed))
        return Answer::Failed;
    const auto paths = qdbus_cast<QList<QDBusObjectPath>>(listed);

    if (listReply.service() != owner_) {
        owner_ = listReply.service();
        kinds_.clear();
    }

    // What an active connection is, asked once per connection object; its state, every time.
    std::vector<QDBusPendingCall> calls;
    calls.reserve(paths.size());
    QSet<QString> current;
    for (const QDBusObjectPath& path : paths) {
        current.insert(path.path());
        QDBusMessage call =
            PropertiesCall(path.path(), kinds_.contains(path.path()) ? QStringLiteral("Get")
                                                                     : QStringLiteral("GetAll"));
        call << kActiveInterface;
        if (kinds_.contains(path.path()))
            call << QStringLiteral("State");
        calls.push_back(bus.asyncCall(call, timeoutMs_));
    }
    for (auto it = kinds_.begin(); it != kinds_.end();) {
        if (current.contains(it.key()))
            ++it;
        else
            it = kinds_.erase(it);
    }

    for (int i = 0; i < paths.size(); ++i) {
        QDBusPendingCall& call = calls[static_cast<std::size_t>(i)];
        call.waitForFinished();
        const QDBusMessage reply = call.reply();
        if (reply.type() != QDBusMessage::ReplyMessage) {
            if (Vanished(QDBusError(reply).type()))
                continue;
            return Answer::Failed;
        }
        if (reply.arguments().size() != 1)
            return Answer::Failed;
        const QString path = paths.at(i).path();
        uint activeState = 0;
        Kind kind = Kind::Lan;
        if (kinds_.contains(path)) {
            activeState = Unwrapped(reply.arguments().at(0)).toUInt();
            kind = kinds_.value(path);
        } else {
            const auto properties = qdbus_cast<QVariantMap>(reply.arguments().at(0));
            activeState = Unwrapped(properties.value(QStringLiteral("State"))).toUInt();
            const QString type = Unwrapped(properties.value(QStringLiteral("Type"))).toString();
            bool known = true;
            if (type == "gsm" || type == "cdma" || type == "pppoe" || type == "adsl") {
                kind = Kind::Modem;
            } else if (type == "loopback") {
                kind = Kind::Ignored;  // the "lo" profile that newer versions keep active
            } else if (type == "bluetooth") {
                const auto settings = qdbus_cast<QDBusObjectPath>(
                    Unwrapped(properties.value(QStringLiteral("Connection"))));
                const auto dun = IsBluetoothDun(bus, settings.path());
                known = dun.has_value();
                kind = dun.value_or(false) ? Kind::Modem : Kind::Lan;
            }
            // A failed settings read is asked again next time rather than remembered.
            if (known)
                kinds_.insert(path, kind);
        }
        if (activeState != kStateActivated)
            continue;
        state.modem = state.modem || kind == Kind::Modem;
        state.lan = state.lan || kind == Kind::Lan;
    }
    return Answer::Connections;
}

// Dial-up networking over a Bluetooth phone, as opposed to a Bluetooth PAN; nothing when
// the settings cannot be read.
std::optional<bool> NetworkManagerClient::IsBluetoothDun(QDBusConnection& bus,
                                                         const QString& settingsPath) const {
    if (settingsPath.isEmpty())
        return std::nullopt;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        kService, settingsPath, kSettingsInterface, QStringLiteral("GetSettings"));
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs_);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::nullopt;
    const auto settings = qdbus_cast<ConnectionSettings>(reply.arguments().at(0));
    return Unwrapped(settings.value(QStringLiteral("bluetooth")).value(QStringLiteral("type")))
               .toString() == "dun";
}
