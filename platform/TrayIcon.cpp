// TTrayIcon: hands the icon's requests to the backend's peer and its events to the program.
#include "platform/TrayIcon.h"

#include "platform/Dispatcher.h"
#include "platform/WindowApi.h"

TTrayIcon::TTrayIcon(TForm& owner) : owner_(owner) {}

TTrayIcon::~TTrayIcon() = default;

void TTrayIcon::Add(const std::string& tip) {
    if (!peer_) {
        peer_ = PlatformWindows().CreateTrayIconPeer(*this, owner_);
        if (menu_ != nullptr)
            peer_->SetMenu(menu_->Peer());
    }
    peer_->Add(tip);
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

void TTrayIcon::UserActivate() {
    EventDispatcher.Dispatch([this] {
        if (OnActivate)
            OnActivate(this);
    });
}

void TTrayIcon::UserMenuRequest() {
    EventDispatcher.Dispatch([this] {
        if (OnMenuRequest)
            OnMenuRequest(this);
    });
}
