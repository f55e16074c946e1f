// NetworkManager on the private bus: python3-dbusmock with tests/linux/nm_template.py.
#pragma once

#include <QProcess>
#include <QString>

class NetworkManagerStandIn {
  public:
    static constexpr uint kActivating = 1;
    static constexpr uint kActivated = 2;
    static constexpr uint kDeactivated = 4;

    // Starts the stand-in and waits until it owns its name.
    NetworkManagerStandIn();
    ~NetworkManagerStandIn();

    // Adds an active connection of a NetworkManager type ("gsm", "802-3-ethernet"); for a
    // "bluetooth" connection, bluetoothType is "dun" or "panu". Returns its object path.
    QString Add(const QString& type, uint state, const QString& bluetoothType = {});
    void SetState(const QString& path, uint state);
    void Remove(const QString& path);
    // Gives a property of the manager object any value, of any type.
    void SetManagerProperty(const QString& name, const QVariant& value);
    // Ends the stand-in, as when NetworkManager stops.
    void Stop();

  private:
    QProcess process_;
};
