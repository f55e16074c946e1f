// A private dbus-daemon that the tests use as the system bus (DBUS_SYSTEM_BUS_ADDRESS).
#pragma once

#include <QProcess>
#include <QString>
#include <memory>

#include "tests/linux/TempDir.h"

class PrivateBus {
  public:
    // The bus of this test process; its address is set as DBUS_SYSTEM_BUS_ADDRESS before
    // anything connects, since the D-Bus library reads that variable only once.
    static PrivateBus& Instance();

    void Start();
    void Stop();  // the daemon ends; Start() brings a new one up at the same address
    QString Address() const;

  private:
    PrivateBus() = default;

    TempDir dir_;
    std::unique_ptr<QProcess> daemon_;
};

// Starts a process that is killed when the test process ends, however it ends.
void StartChild(QProcess& process, const QString& program, const QStringList& arguments);
