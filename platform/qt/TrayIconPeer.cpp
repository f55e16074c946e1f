// The tray icon peer: a QSystemTrayIcon with the globe. StatusNotifier hosts send a click and
// XEmbed trays a double-click: either is the icon's activation. A StatusNotifier panel gets the
// menu as the icon's context menu (over dbusmenu) and draws it itself; on an XEmbed tray the
// context request opens the program's menu. The icon is made once a tray is there for it; its
// notifications are the desktop's.
#include <functional>
#include <optional>
#include <string>

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include "platform/linux/DesktopNotifications.h"
#include "platform/linux/StatusNotifierWatch.h"
#include "platform/linux/XEmbedTray.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtPeers.h"

namespace {

// The tooltip texts break their lines with "\n\r"; a tooltip breaks with "\n" alone.
QString TipText(const std::string& tip) {
    return QString::fromStdString(tip).replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

// Whether Qt's tray icons are StatusNotifier items. Qt asks once per process, as it makes its
// first icon, whether a host is there, and keeps the answer: so does this, asked just before.
bool IconsAreStatusNotifierItems(const StatusNotifierWatch& hosts) {
    static std::optional<bool> answer;
    if (!answer)
        answer = hosts.HostPresent();
    return *answer;
}

bool XEmbedTrayOnDisplay() {
    if (!OnX11())
        return false;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr && XEmbedTrayPresent(x11->connection());
}

// An XEmbed tray announces itself to the clients that watch the root window; this looks as
// often as that while the icon waits.
constexpr int kTrayLookIntervalMs = 500;

DesktopNotifications::Sender ProgramAsSender() {
    return {QCoreApplication::applicationName().toStdString(), "sekundar",
            QGuiApplication::desktopFileName().toStdString(), "Открыть"};
}

class QtTrayIconPeer : public QObject, public TrayIconPeer {
  public:
    // The icon belongs to the owner's window, where whoever looks for it finds it. It waits for
    // a tray: Qt decides between StatusNotifier and XEmbed once, at its first icon, and an icon
    // made while there is neither falls back to XEmbed, which a StatusNotifier panel that comes
    // later never shows. Once made, the icon stays what it is when the other kind of tray comes.
    // A platform without either kind (Qt's offscreen one) has nothing to wait for.
    QtTrayIconPeer(TrayIconEvents& events, QWidget* owner)
        : events_(events), owner_(owner), notifications_(ProgramAsSender()) {
        notifications_.OnClicked([this](const std::string& token) { NotificationClicked(token); });
        if ((!OnX11() && !OnWayland()) || hosts_.HostPresent() || XEmbedTrayOnDisplay()) {
            Create();
            return;
        }
        hosts_.WhenHostPresent([this] { Create(); });
        if (OnX11()) {
            lookForTray_.setInterval(kTrayLookIntervalMs);
            connect(&lookForTray_, &QTimer::timeout, this, [this] {
                if (XEmbedTrayOnDisplay())
                    Create();
            });
            lookForTray_.start();
        }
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
    void SetMenu(MenuPeer& menu) override {
        menu_ = QMenuOf(menu);
        if (tray_ != nullptr && statusNotifier_)
            tray_->setContextMenu(menu_);
    }
    // The desktop's notifications, not the tray's own balloons: they need no tray, carry the
    // program's id and icon name, and report the activation token of a click.
    void ShowNotification(const std::string& title, const std::string& text) override {
        notifications_.Show(title, text);
    }

  protected:
    // The menu opens when the right button is released, as on Windows: an XEmbed tray reports
    // the press, and a menu opened while the button is still down may take the release for a
    // click outside it and close at once.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            qApp->removeEventFilter(this);
            Post([this] { events_.UserMenuRequest(); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // Made once, with the tooltip that it has by then, and shown if it was added meanwhile.
    void Create() {
        lookForTray_.stop();
        if (tray_ != nullptr || owner_ == nullptr)
            return;
        statusNotifier_ = IconsAreStatusNotifierItems(hosts_);
        tray_ = new QSystemTrayIcon(IconOf(QtBackend::kApplicationIcon), owner_);
        // Only a StatusNotifier panel is given the menu: an XEmbed tray icon of Qt's would open
        // a menu that it has at the press of the right button, besides the program's own.
        if (statusNotifier_ && menu_ != nullptr)
            tray_->setContextMenu(menu_);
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
                Post([this] { events_.UserActivate(); });
                break;
            case QSystemTrayIcon::Context:
                // A panel that asks the item to open its menu itself (ContextMenu) has the menu
                // over dbusmenu; a menu opened by the program on Wayland would be an ordinary
                // window, not a popup.
                if (statusNotifier_ && OnWayland())
                    break;
                if (QGuiApplication::mouseButtons().testFlag(Qt::RightButton)) {
                    qApp->installEventFilter(this);
                } else {
                    Post([this] { events_.UserMenuRequest(); });
                }
                break;
            case QSystemTrayIcon::MiddleClick:
            case QSystemTrayIcon::Unknown:
                break;
        }
    }

    // On Wayland the compositor lets the window take the focus for the token that the server
    // got for the click; Qt's Wayland plugin takes it from XDG_ACTIVATION_TOKEN when the
    // window asks to be activated.
    void NotificationClicked(const std::string& token) {
        Post([this, token] {
            if (!token.empty() && OnWayland())
                qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
            events_.UserNotificationClick();
        });
    }

    TrayIconEvents& events_;
    QPointer<QWidget> owner_;
    StatusNotifierWatch hosts_;
    QTimer lookForTray_;
    DesktopNotifications notifications_;
    QString tip_;
    bool added_ = false;
    QPointer<QMenu> menu_;
    bool statusNotifier_ = false;
    // The owner's window takes the icon with it if it goes first.
    QPointer<QSystemTrayIcon> tray_;
};

}  // namespace

std::unique_ptr<TrayIconPeer> QtBackend::CreateTrayIconPeer(TrayIconEvents& events,
                                                            WindowHandle owner) {
    return std::make_unique<QtTrayIconPeer>(events, reinterpret_cast<QWidget*>(owner));
}
