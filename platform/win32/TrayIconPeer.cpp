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

Win32TrayIcon::Win32TrayIcon(TrayIconEvents& events, HWND window, HICON appIcon, ShellNotify notify)
    : events_(events),
      window_(window),
      appIcon_(appIcon),
      notify_(std::move(notify)),
      // The shell announces a restart of the task bar with this message; the icon is gone then.
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
    IconsByWindow()[window_] = this;
}

Win32TrayIcon::~Win32TrayIcon() {
    SetRetrying(false);
    IconsByWindow().erase(window_);
}

NotifyIconFields Win32TrayIcon::FullRecord(const std::string& tip) const {
    return {window_, kIconId, kIconFlags, kCallbackMessage, appIcon_, tip};
}

void Win32TrayIcon::SetRetrying(bool on) {
    if (on == retrying_)
        return;
    retrying_ = on;
    if (on) {
        SetTimer(window_, kRetryTimer, kRetryInterval, nullptr);
    } else {
        KillTimer(window_, kRetryTimer);
    }
}

bool Win32TrayIcon::SendAdd() {
    added_ = notify_(NIM_ADD, NotifyIconRecord(FullRecord(tip_)));
    // At logon the shell may not be ready yet: try again until it takes the icon.
    SetRetrying(!added_);
    if (added_) {
        std::vector<Notification> waiting;
        waiting.swap(waiting_);
        for (const Notification& notification : waiting)
            ShowNotification(notification.title, notification.text);
    }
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
    SetRetrying(false);
    waiting_.clear();
    notify_(NIM_DELETE, NotifyIconRecord(FullRecord({})));
    added_ = false;
}

// The balloon with the program's icon needs the record of Windows Vista and later; an older
// shell refuses that size and gets the record it knows, with the information icon.
bool Win32TrayIcon::SendNotification(const Notification& notification) {
    BalloonFields fields{window_, kIconId, notification.title, notification.text, appIcon_};
    return notify_(NIM_MODIFY, BalloonRecord(fields, BalloonRecordKind::WithOwnIcon)) ||
           notify_(NIM_MODIFY, BalloonRecord(fields, BalloonRecordKind::WithInformationIcon));
}

// The shell's answer is not waited for: a shell that shows no balloons shows none.
void Win32TrayIcon::ShowNotification(const std::string& title, const std::string& text) {
    const Notification notification{title, text};
    if (added_) {
        SendNotification(notification);
    } else {
        waiting_.push_back(notification);  // shown once the shell has the icon
    }
}

bool Win32TrayIcon::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kCallbackMessage) {
        if (lParam == WM_LBUTTONDBLCLK) {
            events_.UserActivate();
        } else if (lParam == WM_RBUTTONUP) {
            events_.UserMenuRequest();
        } else if (lParam == NIN_BALLOONUSERCLICK) {
            events_.UserNotificationClick();
        }
        return true;
    }
    if (message == WM_TIMER && wParam == kRetryTimer) {
        if (retrying_)
            SendAdd();
        return true;
    }
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        if (wanted_)
            SendAdd();
        return true;
    }
    return false;
}

bool HandleTrayIconMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = IconsByWindow().find(window);
    return found != IconsByWindow().end() && found->second->Message(message, wParam, lParam);
}
