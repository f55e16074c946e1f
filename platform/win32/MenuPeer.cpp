// The popup menu's Win32 peer: one menu made ahead of time, tracked at a point on request.
#include "platform/Menus.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Backend.h"

namespace {

class Win32MenuPeer : public MenuPeer {
  public:
    Win32MenuPeer(Win32Backend& backend, const TPopupMenu& menu)
        : backend_(backend), menu_(menu), handle_(CreatePopupMenu()) {
        const auto& items = menu.Items();
        for (std::size_t i = 0; i < items.size(); ++i)
            AppendMenuW(handle_, MF_STRING, i + 1, Wide(items[i]->Caption()).c_str());
    }
    ~Win32MenuPeer() override { DestroyMenu(handle_); }
    Win32MenuPeer(const Win32MenuPeer&) = delete;
    Win32MenuPeer& operator=(const Win32MenuPeer&) = delete;

    int Popup(int x, int y) override {
        HWND ownerWindow = menu_.Owner != nullptr ? reinterpret_cast<HWND>(menu_.Owner->Handle())
                                                  : backend_.ApplicationWindow();
        const int command = static_cast<int>(TrackPopupMenu(
            handle_, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, ownerWindow, nullptr));
        // A menu opened from the notification area otherwise fails to close the next time the
        // user clicks elsewhere.
        PostMessageW(ownerWindow, WM_NULL, 0, 0);
        return command - 1;  // no choice is command 0
    }

  private:
    Win32Backend& backend_;
    const TPopupMenu& menu_;
    HMENU handle_;
};

}  // namespace

std::unique_ptr<MenuPeer> Win32Backend::CreateMenuPeer(TPopupMenu& menu) {
    return std::make_unique<Win32MenuPeer>(*this, menu);
}
