// The yardstick of the Linux figures: a Qt program with one window, a tray icon and a
// one-second timer whose only work is the same connection probe.
#include <QApplication>
#include <QIcon>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include "platform/linux/ConnectionProbe.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(392, 145);
    const bool hidden = argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("/hide");
    if (!hidden)
        window.show();

    QSystemTrayIcon tray(QIcon(QStringLiteral(":/sekundar.png")));
    tray.setToolTip(QStringLiteral("Minimal"));
    tray.show();

    ConnectionProbe probe;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&probe] {
        ConnectionState state;
        probe.Query(state);
    });
    timer.start(1000);
    return application.exec();
}
