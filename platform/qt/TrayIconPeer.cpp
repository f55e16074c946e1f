// The tray icon peer: a QSystemTrayIcon with the globe. StatusNotifier hosts send a click and
// XEmbed trays a double-click: either is the icon's activation; the context request opens the
// program's own menu.
#include <functional>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include "platform/TrayIcon.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtPeers.h"

namespace {

// The tooltip texts break their lines with "\n\r"; a tooltip breaks with "\n" alone.
QString TipText(const std::string& tip) {
    return QString::fromStdString(tip).replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

class QtTrayIconPeer : public QObject, public TrayIconPeer {
  public:
    // The icon belongs to the owner's window, where whoever looks for it finds it.
    QtTrayIconPeer(TTrayIcon& icon, TForm& owner)
        : icon_(icon),
          tray_(new QSystemTrayIcon(IconOf(QtBackend::kApplicationIcon), WidgetOf(owner))) {
        connect(tray_, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
    }
    ~QtTrayIconPeer() override { delete tray_.data(); }

    // Without a tray on the desktop the icon waits: Qt shows it once a tray appears.
    void Add(const std::string& tip) override {
        if (tray_ == nullptr)
            return;
        tray_->setToolTip(TipText(tip));
        tray_->show();
    }
    void SetTip(const std::string& tip) override {
        if (tray_ != nullptr)
            tray_->setToolTip(TipText(tip));
    }
    void Remove() override {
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
    // The owner's window takes the icon with it if it goes first.
    QPointer<QSystemTrayIcon> tray_;
};

}  // namespace

std::unique_ptr<TrayIconPeer> QtBackend::CreateTrayIconPeer(TTrayIcon& icon, TForm& owner) {
    owner.Handle();  // the icon's parent
    return std::make_unique<QtTrayIconPeer>(icon, owner);
}
