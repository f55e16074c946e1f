// The tray icon peer: a QSystemTrayIcon with the globe. StatusNotifier hosts send a click and
// XEmbed trays a double-click: either is the icon's activation; the context request opens the
// program's own menu. On Wayland the icon is made once a StatusNotifier host is there.
#include <functional>
#include <string>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include "platform/TrayIcon.h"
#include "platform/linux/StatusNotifierWatch.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtPeers.h"

namespace {

// The tooltip texts break their lines with "\n\r"; a tooltip breaks with "\n" alone.
QString TipText(const std::string& tip) {
    return QString::fromStdString(tip).replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

// Qt decides once per process, as it makes its first tray icon, whether a StatusNotifier host
// is there, and keeps to it: an icon made before any panel falls back to XEmbed, which a
// Wayland desktop does not have. X11 has XEmbed trays, and there the icon is made at once,
// to appear in whichever tray comes.
bool WaitsForStatusNotifierHost() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

class QtTrayIconPeer : public QObject, public TrayIconPeer {
  public:
    // The icon belongs to the owner's window, where whoever looks for it finds it.
    QtTrayIconPeer(TTrayIcon& icon, TForm& owner) : icon_(icon), owner_(WidgetOf(owner)) {
        if (!WaitsForStatusNotifierHost() || hosts_.HostPresent())
            Create();
        else
            hosts_.WhenHostPresent([this] { Create(); });
    }
    ~QtTrayIconPeer() override { delete tray_.data(); }

    // Without a tray on the desktop the icon waits: Qt shows it once a tray appears.
    void Add(const std::string& tip) override {
        tip_ = TipText(tip);
        added_ = true;
        if (tray_ == nullptr)
            return;
        tray_->setToolTip(tip_);
        tray_->show();
    }
    // Every tooltip set is a signal to the panel, which then reads the item back: a text that
    // has not changed is not set again.
    void SetTip(const std::string& tip) override {
        const QString text = TipText(tip);
        if (text == tip_)
            return;
        tip_ = text;
        if (tray_ != nullptr)
            tray_->setToolTip(tip_);
    }
    void Remove() override {
        added_ = false;
        if (tray_ != nullptr)
            tray_->hide();
    }

  protected:
    // The menu opens when the right button is released, as on Windows: an XEmbed tray reports
    // the press, and a menu opened while the button is still down may take the release for a
    // click outside it and close at once.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            qApp->removeEventFilter(this);
            Post([this] { icon_.UserMenuRequest(); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // Made once, with the tooltip that it has by then, and shown if it was added meanwhile.
    void Create() {
        if (owner_ == nullptr)
            return;
        tray_ = new QSystemTrayIcon(IconOf(QtBackend::kApplicationIcon), owner_);
        connect(tray_, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
        if (!added_)
            return;
        tray_->setToolTip(tip_);
        tray_->show();
    }

    // The program's answer runs from the event loop, not inside the tray's own event handler:
    // "Выход" in the menu removes the icon, and with it the window whose handler would be
    // running.
    void Post(std::function<void()> action) { QTimer::singleShot(0, this, std::move(action)); }

    void Activated(QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
            case QSystemTrayIcon::Trigger:
            case QSystemTrayIcon::DoubleClick:
                Post([this] { icon_.UserActivate(); });
                break;
            case QSystemTrayIcon::Context:
                if (QGuiApplication::mouseButtons().testFlag(Qt::RightButton)) {
                    qApp->installEventFilter(this);
                } else {
                    Post([this] { icon_.UserMenuRequest(); });
                }
                break;
            case QSystemTrayIcon::MiddleClick:
            case QSystemTrayIcon::Unknown:
                break;
        }
    }

    TTrayIcon& icon_;
    QPointer<QWidget> owner_;
    StatusNotifierWatch hosts_;
    QString tip_;
    bool added_ = false;
    // The owner's window takes the icon with it if it goes first.
    QPointer<QSystemTrayIcon> tray_;
};

}  // namespace

std::unique_ptr<TrayIconPeer> QtBackend::CreateTrayIconPeer(TTrayIcon& icon, TForm& owner) {
    owner.Handle();  // the icon's parent
    return std::make_unique<QtTrayIconPeer>(icon, owner);
}
