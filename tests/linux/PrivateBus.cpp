// PrivateBus: dbus-daemon on a socket in a temporary folder.
#include "tests/linux/PrivateBus.h"

#include <sys/prctl.h>

#include <QFile>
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

// A session bus that starts no service on demand: a test's stand-ins are the only services, even
// where the machine has a notification server that the bus could start.
void PrivateBus::Start() {
    const QString config = QString::fromStdString(dir_.Path()) + QStringLiteral("/bus.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the private bus's configuration");
    file.write(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>\n"
        "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    file.close();
    daemon_ = std::make_unique<QProcess>();
    StartChild(*daemon_, QStringLiteral("dbus-daemon"),
               {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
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
