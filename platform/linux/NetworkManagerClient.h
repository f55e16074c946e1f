// The connections that NetworkManager has activated, read over the system bus.
#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "platform/Types.h"

class QDBusConnection;

// Asked once a second: one call for the list of active connections and one call per
// active connection for its state, sent together. What a connection is (modem, LAN) does
// not change while it is active, so it is asked once per active connection object and
// forgotten when NetworkManager restarts (its object paths start again at 1).
class NetworkManagerClient {
  public:
    enum class Answer {
        Connections,  // NetworkManager answered; the state says what it has activated
        Absent,       // no NetworkManager on the bus, or no system bus at all
        Failed,       // NetworkManager did not answer properly
    };

    explicit NetworkManagerClient(int timeoutMs = 500);
    ~NetworkManagerClient();
    NetworkManagerClient(const NetworkManagerClient&) = delete;
    NetworkManagerClient& operator=(const NetworkManagerClient&) = delete;

    // Fills modem and lan; proxy stays false.
    Answer Query(ConnectionState& state);

  private:
    enum class Kind { Modem, Lan, Ignored };

    bool Connected();
    void Disconnect();
    std::optional<bool> IsBluetoothDun(QDBusConnection& bus, const QString& settingsPath) const;

    const int timeoutMs_;
    const QString connectionName_;
    bool connected_ = false;
    QString owner_;               // the unique bus name of the NetworkManager that answered last
    QHash<QString, Kind> kinds_;  // by active connection path
};
