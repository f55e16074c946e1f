// The tray icon peer: a QSystemTrayIcon with the globe. StatusNotifier hosts send a click and
// XEmbed trays a double-click: either is the icon's activation; the context request opens the
// program's own menu.
#include <QSystemTrayIcon>

#include "platform/qt/QtBackend.h"
#include "platform/qt/QtPeers.h"

namespace {

// The tooltip texts break their lines with "\n\r"; a tooltip breaks with "\n" alone.
QString TipText(const std::string& tip) {
    return QString::fromStdString(tip).replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

class QtTrayIconPeer : public TrayIconPeer {
  public:
    explicit QtTrayIconPeer(TTrayIcon& icon)
        : icon_(icon), tray_(IconOf(QtBackend::kApplicationIcon)) {
        QObject::connect(&tray_, &QSystemTrayIcon::activated, &tray_,
                         [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
    }

    // Without a tray on the desktop the icon waits: Qt shows it once a tray appears.
    void Add(const std::string& tip) override {
        tray_.setToolTip(TipText(tip));
        tray_.show();
    }
    void SetTip(const std::string& tip) override { tray_.setToolTip(TipText(tip)); }
    void Remove() override { tray_.hide(); }

  private:
    void Activated(QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
            case QSystemTrayIcon::Trigger:
            case QSystemTrayIcon::DoubleClick:
                icon_.UserActivate();
                break;
            case QSystemTrayIcon::Context:
                icon_.UserMenuRequest();
                break;
            case QSystemTrayIcon::MiddleClick:
            case QSystemTrayIcon::Unknown:
                break;
        }
    }

    TTrayIcon& icon_;
    QSystemTrayIcon tray_;
};

}  // namespace

std::unique_ptr<TrayIconPeer> QtBackend::CreateTrayIconPeer(TTrayIcon& icon, TForm&) {
    return std::make_unique<QtTrayIconPeer>(icon);
}
