// TTrayIcon: hands the icon's requests to the backend's peer and its events to the program.
#include "platform/TrayIcon.h"

#include "platform/Dispatcher.h"
#include "platform/Forms.h"
#include "platform/WindowApi.h"

TTrayIcon::TTrayIcon(TForm& owner) : owner_(owner) {}

TTrayIcon::~TTrayIcon() = default;

TrayIconPeer& TTrayIcon::Peer() {
    if (!peer_) {
        peer_ = PlatformWindows().CreateTrayIconPeer(*this, owner_.Handle());
        if (menu_ != nullptr)
            peer_->SetMenu(menu_->Peer());
    }
    return *peer_;
}

void TTrayIcon::Add(const std::string& tip) {
    Peer().Add(tip);
}

void TTrayIcon::SetTip(const std::string& tip) {
    if (peer_)
        peer_->SetTip(tip);
}

void TTrayIcon::Remove() {
    if (peer_)
        peer_->Remove();
}

void TTrayIcon::SetPopupMenu(TPopupMenu& menu) {
    menu_ = &menu;
    if (peer_)
        peer_->SetMenu(menu.Peer());
}

void TTrayIcon::ShowNotification(const std::string& title, const std::string& text) {
    Peer().ShowNotification(title, text);
}

namespace {

void Run(TObject* sender, const TNotifyEvent& handler) {
    EventDispatcher.Dispatch([sender, &handler] {
        if (handler)
            handler(sender);
    });
}

}  // namespace

void TTrayIcon::UserActivate() {
    Run(this, OnActivate);
}

void TTrayIcon::UserMenuRequest() {
    Run(this, OnMenuRequest);
}

void TTrayIcon::UserNotificationClick() {
    Run(this, OnNotificationClick);
}
