// The tray icon's Win32 peer: the exact records the shell gets, and keeping the icon shown.
#include "platform/win32/TrayIconPeer.h"

#include <map>

namespace {

// Never destroyed: an icon freed at the very end of the process still leaves it then.
std::map<HWND, Win32TrayIcon*>& IconsByWindow() {
    static auto* const icons = new std::map<HWND, Win32TrayIcon*>();
    return *icons;
}

}  // namespace

Win32TrayIcon::Win32TrayIcon(TTrayIcon& icon, HWND window, HICON appIcon, ShellNotify notify)
    : icon_(icon),
      window_(window),
      appIcon_(appIcon),
      notify_(std::move(notify)),
      // The shell announces a restart of the task bar with this message; the icon is gone then.
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
    retry_.SetEnabled(false);
    retry_.SetInterval(kRetryInterval);
    retry_.OnTimer = [this](TObject*) { SendAdd(); };
    IconsByWindow()[window_] = this;
}

Win32TrayIcon::~Win32TrayIcon() {
    IconsByWindow().erase(window_);
}

NotifyIconFields Win32TrayIcon::FullRecord(const std::string& tip) const {
    return {window_, kIconId, kIconFlags, kCallbackMessage, appIcon_, tip};
}

bool Win32TrayIcon::SendAdd() {
    added_ = notify_(NIM_ADD, NotifyIconRecord(FullRecord(tip_)));
    // At logon the shell may not be ready yet: try again until it takes the icon.
    retry_.SetEnabled(!added_);
    return added_;
}

void Win32TrayIcon::Add(const std::string& tip) {
    tip_ = tip;
    wanted_ = true;
    SendAdd();
}

// Only the tip changes: the icon and the callback stay as they were added, and the shell then
// neither copies the icon's bitmaps nor repaints it every second.
void Win32TrayIcon::SetTip(const std::string& tip) {
    tip_ = tip;
    if (!added_)
        return;
    NotifyIconFields fields;
    fields.window = window_;
    fields.id = kIconId;
    fields.flags = NIF_TIP;
    fields.tip = tip_;
    notify_(NIM_MODIFY, NotifyIconRecord(fields));
}

void Win32TrayIcon::Remove() {
    wanted_ = false;
    retry_.SetEnabled(false);
    notify_(NIM_DELETE, NotifyIconRecord(FullRecord({})));
    added_ = false;
}

bool Win32TrayIcon::Message(UINT message, LPARAM lParam) {
    if (message == kCallbackMessage) {
        if (lParam == WM_LBUTTONDBLCLK) {
            icon_.UserActivate();
        } else if (lParam == WM_RBUTTONUP) {
            icon_.UserMenuRequest();
        }
        return true;
    }
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        if (wanted_)
            SendAdd();
        return true;
    }
    return false;
}

bool HandleTrayIconMessage(HWND window, UINT message, LPARAM lParam) {
    const auto found = IconsByWindow().find(window);
    return found != IconsByWindow().end() && found->second->Message(message, lParam);
}
