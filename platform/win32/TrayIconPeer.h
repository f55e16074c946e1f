// The tray icon's Win32 peer: Shell_NotifyIconW records, the icon's messages, shell restarts.
#pragma once

#include <functional>
#include <string>

#include "platform/Timer.h"
#include "platform/TrayIcon.h"
#include "platform/win32/NotifyIconRecord.h"
#include "platform/win32/WinApi.h"

// Hands one record to the shell; true when the shell took it.
using ShellNotify = std::function<bool(DWORD message, const NOTIFYICONDATAW& record)>;

class Win32TrayIcon : public TrayIconPeer {
  public:
    static constexpr UINT kIconId = 1;
    static constexpr UINT kCallbackMessage = WM_USER + 100;
    static constexpr UINT kIconFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    static constexpr UINT kRetryInterval = 5000;

    // `window` receives the icon's messages and passes them on through HandleTrayIconMessage.
    Win32TrayIcon(TTrayIcon& icon, HWND window, HICON appIcon, ShellNotify notify);
    ~Win32TrayIcon() override;

    void Add(const std::string& tip) override;
    void SetTip(const std::string& tip) override;
    void Remove() override;
    // The shell draws no menu of its own: the program opens the menu on the right button's
    // release.
    void SetMenu(MenuPeer&) override {}

    // A message that reached the window; false when it is none of the icon's.
    bool Message(UINT message, LPARAM lParam);
    // While a first add keeps failing, this timer tries again.
    TTimer& RetryTimer() { return retry_; }

  private:
    bool SendAdd();
    NotifyIconFields FullRecord(const std::string& tip) const;

    TTrayIcon& icon_;
    HWND window_;
    HICON appIcon_;
    ShellNotify notify_;
    UINT taskbarCreated_;
    std::string tip_;      // the last tip asked for, for the next add
    bool wanted_ = false;  // added and not removed by the program
    bool added_ = false;   // the shell has the icon
    TTimer retry_;
};

// Routes a message of a form's window to the tray icon that the window owns, if any.
bool HandleTrayIconMessage(HWND window, UINT message, LPARAM lParam);
