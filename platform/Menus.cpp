// TPopupMenu: the popup handler first, then the platform's menu, then the chosen item.
#include "platform/Menus.h"

#include "platform/WindowApi.h"

void TMenuItem::Click() {
    if (OnClick)
        OnClick(this);
}

void TPopupMenu::Popup(int x, int y) {
    if (OnPopup)
        OnPopup(this);
    std::vector<std::string> captions;
    for (const TMenuItem* item : items_)
        captions.push_back(item->Caption());
    const int chosen = PlatformWindows().TrackPopupMenu(captions, x, y, Owner);
    if (chosen >= 0 && chosen < static_cast<int>(items_.size()))
        items_[chosen]->Click();
}
