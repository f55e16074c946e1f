// PrivateBus: dbus-daemon on a socket in a temporary folder.
#include "tests/linux/PrivateBus.h"

#include <sys/prctl.h>

#include <csignal>
#include <stdexcept>

void StartChild(QProcess& process, const QString& program, const QStringList& arguments) {
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForStarted(10'000))
        throw std::runtime_error("cannot start " + program.toStdString());
}

PrivateBus& PrivateBus::Instance() {
    static PrivateBus bus;
    return bus;
}

QString PrivateBus::Address() const {
    return QStringLiteral("unix:path=%1/system_bus_socket")
        .arg(QString::fromStdString(dir_.Path()));
}

void PrivateBus::Start() {
    daemon_ = std::make_unique<QProcess>();
    StartChild(*daemon_, QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--address=") + Address(), QStringLiteral("--print-address=1")});
    // The daemon prints its address once it listens.
    if (!daemon_->waitForReadyRead(10'000))
        throw std::runtime_error("dbus-daemon did not start");
    daemon_->readAllStandardOutput();
}

void PrivateBus::Stop() {
    if (!daemon_)
        return;
    daemon_->kill();
    daemon_->waitForFinished(10'000);
    daemon_.reset();
}
