// The headless backend: no windows; it records what the program asks of the platform and
// answers from a script that the tests set.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/headless/MemoryRegistry.h"

struct MessageBoxCall {
    std::string text;
    std::string caption;
    unsigned flags = 0;
};

struct PopupCall {
    std::vector<std::string> captions;
    int x = 0;
    int y = 0;
    WindowHandle owner = 0;
};

struct NotifyIconCall {
    std::uint32_t message = 0;
    NotifyIconData data;
};

class HeadlessBackend : public Backend {
  public:
    // Back to a fresh machine: empty registry, offline, Russian time format, no calls recorded.
    void Reset();

    // --- script ---
    MemoryRegistry registry;
    bool probeResult = true;  // InternetGetConnectedState's return value
    std::uint32_t connectionFlags = 0;
    TimeFormat timeFormat;
    TPoint desktop{1024, 768};
    TPoint cursor{600, 740};
    bool cursorFails = false;
    std::string exeName = "C:\\Program Files\\Sekundar\\Sekundar.exe";
    std::vector<std::string> arguments;
    int failNotifyIconCalls = 0;  // so many coming calls to the shell fail
    bool mutexCreateFails = false;

    // Answers for the coming message boxes; a function may act "while the box is open".
    // Without one, a Yes/No box is answered No and any other OK.
    std::deque<std::function<int(const MessageBoxCall&)>> messageBoxAnswers;
    void AnswerNext(int answer);
    // The index of the item chosen in the coming popup menus; -1 closes the menu.
    std::deque<std::function<int(const PopupCall&)>> popupChoices;

    // Sets the connection so that the probe reports online (modem) or offline.
    void SetOnline(bool online);

    // --- records ---
    std::vector<MessageBoxCall> messageBoxes;
    std::vector<PopupCall> popups;
    std::vector<NotifyIconCall> notifyIconCalls;
    std::vector<std::pair<WindowHandle, int>> showWindowCalls;
    std::vector<WindowHandle> foregroundCalls;
    std::vector<std::pair<std::string, std::string>> shellExecuteCalls;  // operation, file
    std::vector<WindowHandle> bringToFrontCalls;
    bool quitPosted = false;
    bool taskbarButton = false;
    int probeCalls = 0;
    std::set<std::string> mutexes;

    // Fires every enabled timer once, as one second of the message loop would.
    void FireTimers();
    // Whether a window is on screen at the window-system level.
    bool WindowShown(WindowHandle window) const;
    bool FormEnabled(const TForm& form) const { return !disabledForms_.contains(&form); }
    // The form that owns a handle, or null.
    TForm* FormOf(WindowHandle window) const;
    // The tooltip that the shell shows now: the text of the last add or change.
    std::optional<std::string> CurrentTip() const;

    // --- Backend ---
    RegistryApi& Registry() override { return registry; }
    bool InternetGetConnectedState(std::uint32_t& flags) override;
    TimeFormat CurrentTimeFormat() override { return timeFormat; }
    std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) override;
    std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control) override;
    std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) override;
    TPoint FrameSize(const TForm& form) override;
    TPoint DesktopSize() override { return desktop; }
    int TrackPopupMenu(const std::vector<std::string>& captions, int x, int y,
                       WindowHandle owner) override;
    int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned flags) override;
    void RunMessageLoop() override {}
    void PostQuit() override { quitPosted = true; }
    void SetTaskbarButton(bool visible, const std::string& title) override;
    void EnableOtherForms(const TForm& modal, bool enable) override;
    MutexResult CreateMutex(const std::string& name, bool initialOwner) override;
    void ReleaseMutex(std::uintptr_t handle) override;
    WindowHandle FindWindow(const std::string& className, const std::string& title) override;
    void ShowWindow(WindowHandle window, int command) override;
    void SetForegroundWindow(WindowHandle window) override;
    bool ShellNotifyIcon(std::uint32_t message, const NotifyIconData& data) override;
    void ShellExecute(WindowHandle owner, const std::string& operation,
                      const std::string& file) override;
    TPoint CursorPos() override;
    std::string ExeName() override { return exeName; }
    std::vector<std::string> Arguments() override { return arguments; }
    IconHandle ApplicationIcon() override { return kApplicationIcon; }
    std::uint32_t RegisterWindowMessage(const std::string& name) override;

    static constexpr IconHandle kApplicationIcon = 0x1C0;

  private:
    friend class HeadlessFormPeer;
    friend class HeadlessTimerPeer;
    std::map<WindowHandle, TForm*> windows_;
    std::map<WindowHandle, bool> shown_;
    std::set<const TForm*> disabledForms_;
    std::vector<TTimer*> timers_;
    std::map<std::string, std::uint32_t> registeredMessages_;
    WindowHandle nextWindow_ = 0x10010;
};

HeadlessBackend& Headless();
