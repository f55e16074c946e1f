// The second yardstick of the Linux figures: a Qt program that does exactly the work an online
// second needs and nothing more. Each tick it probes the connection; online, it writes the
// counter's 8 bytes in one SQLite transaction (WAL, synchronous=FULL, the statement kept
// prepared), gives a label the counter's new text and the tray icon its new tooltip.
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "platform/linux/ConnectionProbe.h"

namespace {

// One table with the one counter; each write is one durable transaction of its own.
class CounterStore {
  public:
    ~CounterStore() {
        sqlite3_finalize(update_);
        sqlite3_close_v2(db_);
    }

    bool Open(const QString& path) {
        const QByteArray file = path.toUtf8();
        if (sqlite3_open_v2(file.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            return false;
        for (const char* sql :
             {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
              "CREATE TABLE IF NOT EXISTS counter(id INTEGER PRIMARY KEY, data BLOB)",
              "INSERT OR IGNORE INTO counter VALUES(1, zeroblob(8))"}) {
            if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                return false;
        }
        return sqlite3_prepare_v2(db_, "UPDATE counter SET data = ?1 WHERE id = 1", -1, &update_,
                                  nullptr) == SQLITE_OK;
    }

    bool Write(double days) {
        sqlite3_bind_blob(update_, 1, &days, sizeof days, SQLITE_STATIC);
        const int rc = sqlite3_step(update_);
        sqlite3_reset(update_);
        return rc == SQLITE_DONE;
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
};

// Beside Sekundar's store, on the same file system: $XDG_DATA_HOME/sekundar-bench.
QString DatabasePath() {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = data + QStringLiteral("/sekundar-bench");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/samework.sqlite3");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CounterStore store;
    if (!store.Open(DatabasePath())) {
        std::fputs("cannot open the counter's database\n", stderr);
        return 1;
    }

    const QString prefix = QStringLiteral("Время работы в Интернете: ");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Same work"));
    window.resize(392, 145);
    QLabel label(prefix, &window);
    label.setTextFormat(Qt::PlainText);
    label.setGeometry(8, 8, 370, 16);
    const bool hidden = argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("/hide");
    if (!hidden)
        window.show();

    QSystemTrayIcon tray(QIcon(QStringLiteral(":/sekundar.png")));
    tray.setToolTip(prefix);
    tray.show();

    ConnectionProbe probe;
    unsigned long long seconds = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ConnectionState state;
        probe.Query(state);
        if (!(state.modem || state.proxy))
            return;
        ++seconds;
        store.Write(static_cast<double>(seconds) / 86400.0);
        const unsigned long long inDay = seconds % 86400;
        const QString text = prefix + QStringLiteral("%1:%2:%3")
                                          .arg(inDay / 3600)
                                          .arg(inDay / 60 % 60, 2, 10, QLatin1Char('0'))
                                          .arg(inDay % 60, 2, 10, QLatin1Char('0'));
        label.setText(text);
        tray.setToolTip(text);
    });
    timer.start(1000);
    return application.exec();
}
