// TPopupMenu: the popup handler first, then the platform's menu, then the chosen item.
#include "platform/Menus.h"

#include <stdexcept>

#include "platform/Dispatcher.h"
#include "platform/WindowApi.h"

void TMenuItem::Click() {
    if (OnClick)
        OnClick(this);
}

TPopupMenu::TPopupMenu() = default;

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Add(TMenuItem& item) {
    if (peer_)
        throw std::logic_error("an item added after the platform's menu was made");
    items_.push_back(&item);
}

MenuPeer& TPopupMenu::Peer() {
    if (!peer_)
        peer_ = PlatformWindows().CreateMenuPeer(*this);
    return *peer_;
}

void TPopupMenu::Popup(int x, int y) {
    if (OnPopup)
        OnPopup(this);
    Choose(Peer().Popup(x, y));
}

void TPopupMenu::UserPopup() {
    EventDispatcher.Dispatch([this] {
        if (OnPopup)
            OnPopup(this);
    });
}

void TPopupMenu::UserChoose(int index) {
    EventDispatcher.Dispatch([this, index] { Choose(index); });
}

void TPopupMenu::Choose(int index) {
    if (index >= 0 && index < static_cast<int>(items_.size()))
        items_[index]->Click();
}
