// The backend interface: everything the toolkit and the program ask of the platform.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/RegistryApi.h"
#include "platform/Timer.h"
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

// One call to the shell's notification-area icon function.
struct NotifyIconData {
    WindowHandle window = 0;
    std::uint32_t id = 0;
    std::uint32_t flags = 0;
    std::uint32_t callbackMessage = 0;
    IconHandle icon = 0;
    std::string tip;  // at most 63 characters
};

constexpr std::uint32_t NIM_ADD_OP = 0;
constexpr std::uint32_t NIM_MODIFY_OP = 1;
constexpr std::uint32_t NIM_DELETE_OP = 2;

struct MutexResult {
    std::uintptr_t handle = 0;
    std::uint32_t lastError = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Registry, connection state and regional settings.
    virtual RegistryApi& Registry() = 0;
    virtual bool InternetGetConnectedState(std::uint32_t& flags) = 0;
    virtual TimeFormat CurrentTimeFormat() = 0;

    // Windows and the message loop.
    virtual std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) = 0;
    virtual std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control) = 0;
    virtual std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) = 0;
    // The size that the frame adds to a form's client area: {width, height}.
    virtual TPoint FrameSize(const TForm& form) = 0;
    virtual TPoint DesktopSize() = 0;
    // Shows the popup menu at (x, y) and returns the index of the chosen item, or -1.
    virtual int TrackPopupMenu(const std::vector<std::string>& captions, int x, int y,
                               WindowHandle owner) = 0;
    virtual int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                           unsigned flags) = 0;
    // Runs the message loop until the application is terminated.
    virtual void RunMessageLoop() = 0;
    virtual void PostQuit() = 0;
    // The application's taskbar button is shown exactly while one of its forms is visible.
    virtual void SetTaskbarButton(bool visible, const std::string& title) = 0;
    // Forms other than `modal` are disabled while it is shown modally.
    virtual void EnableOtherForms(const TForm& modal, bool enable) = 0;

    // System calls the program makes by name.
    virtual MutexResult CreateMutex(const std::string& name, bool initialOwner) = 0;
    virtual void ReleaseMutex(std::uintptr_t handle) = 0;
    virtual WindowHandle FindWindow(const std::string& className, const std::string& title) = 0;
    virtual void ShowWindow(WindowHandle window, int command) = 0;
    virtual void SetForegroundWindow(WindowHandle window) = 0;
    virtual bool ShellNotifyIcon(std::uint32_t message, const NotifyIconData& data) = 0;
    virtual void ShellExecute(WindowHandle owner, const std::string& operation,
                              const std::string& file) = 0;
    virtual TPoint CursorPos() = 0;
    virtual std::string ExeName() = 0;
    // The command-line arguments after the program path, split by the platform's rules.
    virtual std::vector<std::string> Arguments() = 0;
    virtual IconHandle ApplicationIcon() = 0;
    // A message number that is the same in every process for the same name.
    virtual std::uint32_t RegisterWindowMessage(const std::string& name) = 0;
};

// The backend this program runs on; each backend library defines it.
Backend& Platform();
