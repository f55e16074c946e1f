// NetworkManagerStandIn: starts dbusmock and drives it through its mock interface.
#include "tests/linux/NetworkManagerStandIn.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/linux/PrivateBus.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");

QDBusConnection ControlBus() {
    const QString name = QStringLiteral("nm-standin-control");
    QDBusConnection bus(name);
    if (bus.isConnected())
        return bus;
    // The bus may have been restarted since the last use.
    QDBusConnection::disconnectFromBus(name);
    return QDBusConnection::connectToBus(QDBusConnection::SystemBus, name);
}

QDBusMessage Call(const QString& method, const QVariantList& arguments) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/NetworkManager"),
                                       QStringLiteral("org.freedesktop.DBus.Mock"), method);
    call.setArguments(arguments);
    const QDBusMessage reply = ControlBus().call(call, QDBus::Block, 10'000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw std::runtime_error("stand-in: " + method.toStdString() + ": " +
                                 reply.errorMessage().toStdString());
    return reply;
}

}  // namespace

NetworkManagerStandIn::NetworkManagerStandIn() {
    StartChild(process_, QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                QStringLiteral(SEKUNDAR_NM_TEMPLATE)});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ControlBus().interface()->isServiceRegistered(kService)) {
        if (process_.state() != QProcess::Running || std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the NetworkManager stand-in did not come up");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

NetworkManagerStandIn::~NetworkManagerStandIn() {
    Stop();
}

QString NetworkManagerStandIn::Add(const QString& type, uint state, const QString& bluetoothType) {
    const QDBusMessage reply =
        Call(QStringLiteral("AddActiveConnection"), {type, bluetoothType, state});
    return qvariant_cast<QDBusObjectPath>(reply.arguments().at(0)).path();
}

void NetworkManagerStandIn::SetState(const QString& path, uint state) {
    Call(QStringLiteral("SetActiveConnectionState"),
         {QVariant::fromValue(QDBusObjectPath(path)), state});
}

void NetworkManagerStandIn::Remove(const QString& path) {
    Call(QStringLiteral("RemoveActiveConnection"), {QVariant::fromValue(QDBusObjectPath(path))});
}

void NetworkManagerStandIn::SetManagerProperty(const QString& name, const QVariant& value) {
    // dbusmock's own method on every mock object.
    QVariantMap properties;
    properties.insert(name, value);
    Call(QStringLiteral("UpdateProperties"),
         {QStringLiteral("org.freedesktop.NetworkManager"), properties});
}

void NetworkManagerStandIn::Stop() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(10'000);
    // The name is released once the bus has seen the process go.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ControlBus().isConnected() && ControlBus().interface()->isServiceRegistered(kService) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}
