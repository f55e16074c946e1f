// The backend interface: everything the toolkit and the program ask of the platform.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/LaunchAtLogin.h"
#include "platform/RegistryApi.h"
#include "platform/Timer.h"
#include "platform/TrayIcon.h"
#include "platform/Types.h"

// The items of the user's long time format.
struct TimeFormat {
    bool leadingZero = false;      // two-digit hours
    bool clock24 = true;           // 24-hour clock; otherwise 12-hour with designators
    bool designatorFirst = false;  // the designator stands before the hour
    std::string separator = ":";
    std::string am;  // morning designator
    std::string pm;  // afternoon designator
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Registry, connection state and regional settings.
    virtual RegistryApi& Registry() = 0;
    // False when the probe itself failed; that counts as offline, never as an error.
    virtual bool QueryConnectionState(ConnectionState& state) = 0;
    virtual TimeFormat CurrentTimeFormat() = 0;
    virtual LaunchAtLogin& StartAtLogin() = 0;

    // Windows and the message loop.
    virtual std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) = 0;
    virtual std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control) = 0;
    virtual std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) = 0;
    virtual std::unique_ptr<TrayIconPeer> CreateTrayIconPeer(TTrayIcon& icon, TForm& owner) = 0;
    // The size that the frame adds to a form's client area: {width, height}.
    virtual TPoint FrameSize(const TForm& form) = 0;
    virtual TPoint DesktopSize() = 0;
    // Shows the popup menu at (x, y) and returns the index of the chosen item, or -1.
    virtual int TrackPopupMenu(const std::vector<std::string>& captions, int x, int y,
                               TForm* owner) = 0;
    // A modal message box; a null owner makes it the application's.
    virtual TMsgBoxAnswer MessageBox(TForm* owner, const std::string& text,
                                     const std::string& caption, TMsgBoxKind kind) = 0;
    // Runs the message loop until the application is terminated.
    virtual void RunMessageLoop() = 0;
    virtual void PostQuit() = 0;
    // The application's taskbar button is shown exactly while one of its forms is visible.
    virtual void SetTaskbarButton(bool visible, const std::string& title) = 0;
    // Forms other than `modal` are disabled while it is shown modally.
    virtual void EnableOtherForms(const TForm& modal, bool enable) = 0;

    // Single instance: true when this is the only running copy. A check that fails counts as
    // "another copy runs".
    virtual bool ClaimSingleInstance() = 0;
    // Makes the running copy show its main window and come to the front.
    virtual void ActivateRunningInstance(const std::string& mainWindowClass,
                                         const std::string& mainWindowTitle) = 0;
    // Hands a web address or a mailto: link to the desktop's handler.
    virtual void OpenDocument(const std::string& target) = 0;
    virtual TPoint CursorPos() = 0;
    virtual std::string ExeName() = 0;
    // The command-line arguments after the program path, split by the platform's rules.
    virtual std::vector<std::string> Arguments() = 0;
    virtual IconHandle ApplicationIcon() = 0;
};

// The backend this program runs on; each backend library defines it.
Backend& Platform();
