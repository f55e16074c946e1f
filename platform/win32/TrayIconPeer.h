// The tray icon's Win32 peer: Shell_NotifyIconW records, the icon's messages, shell restarts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Peers.h"
#include "platform/win32/NotifyIconRecord.h"
#include "platform/win32/WinApi.h"

// Hands one record to the shell; true when the shell took it.
using ShellNotify = std::function<bool(DWORD message, const NOTIFYICONDATAW& record)>;

class Win32TrayIcon : public TrayIconPeer {
  public:
    static constexpr UINT kIconId = 1;
    static constexpr UINT kCallbackMessage = WM_USER + 100;
    static constexpr UINT kIconFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    // The timer on the icon's window that tries a failed first add again, and how often.
    static constexpr UINT_PTR kRetryTimer = 1;
    static constexpr UINT kRetryInterval = 5000;

    // `window` receives the icon's messages and passes them on through HandleTrayIconMessage.
    Win32TrayIcon(TrayIconEvents& events, HWND window, HICON appIcon, ShellNotify notify);
    ~Win32TrayIcon() override;

    void Add(const std::string& tip) override;
    void SetTip(const std::string& tip) override;
    void Remove() override;
    // The shell draws no menu of its own: the program opens the menu on the right button's
    // release.
    void SetMenu(MenuPeer&) override {}
    // A balloon of the icon; Windows 10 and later show it as a toast. Until the shell has the
    // icon, it waits.
    void ShowNotification(const std::string& title, const std::string& text) override;

    // A message that reached the window; false when it is none of the icon's.
    bool Message(UINT message, WPARAM wParam, LPARAM lParam);
    // A first add failed and is tried again by the retry timer.
    bool Retrying() const { return retrying_; }

  private:
    struct Notification {
        std::string title;
        std::string text;
    };

    bool SendAdd();
    void SetRetrying(bool on);
    NotifyIconFields FullRecord(const std::string& tip) const;
    bool SendNotification(const Notification& notification);

    TrayIconEvents& events_;
    HWND window_;
    HICON appIcon_;
    ShellNotify notify_;
    UINT taskbarCreated_;
    std::string tip_;      // the last tip asked for, for the next add
    bool wanted_ = false;  // added and not removed by the program
    bool added_ = false;   // the shell has the icon
    bool retrying_ = false;
    std::vector<Notification> waiting_;  // asked for while the shell did not have the icon
};

// Routes a message of a form's window to the tray icon that the window owns, if any.
bool HandleTrayIconMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
