// The Win32 backend: real windows, the registry, the shell and WinINet.
#pragma once

#include <map>
#include <vector>

#include "platform/ConnectionApi.h"
#include "platform/FileApi.h"
#include "platform/Forms.h"
#include "platform/SessionApi.h"
#include "platform/WindowApi.h"
#include "platform/win32/LocaleTimeFormat.h"
#include "platform/win32/RunKeyLaunchAtLogin.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/WinApi.h"

class Win32Backend : public WindowApi, public ConnectionApi, public SessionApi {
  public:
    Win32Backend();
    ~Win32Backend() override;

    RegistryApi& Registry() { return registry_; }
    LaunchAtLogin& StartAtLogin() { return launchAtLogin_; }
    FileApi& Files() { return files_; }
    bool QueryConnectionState(ConnectionState& state) override;
    TimeFormat CurrentTimeFormat() override;
    std::string DecimalSeparator() override;
    LocalMoment Now() override;
    int OffsetMinutesAt(std::int64_t utc) override;

    std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) override;
    std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control) override;
    std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) override;
    std::unique_ptr<TrayIconPeer> CreateTrayIconPeer(TrayIconEvents& events,
                                                     WindowHandle owner) override;
    std::unique_ptr<MenuPeer> CreateMenuPeer(TPopupMenu& menu) override;
    TPoint FrameSize(const TForm& form) override;
    TPoint DesktopSize() override;
    TMsgBoxAnswer MessageBox(TForm* owner, const std::string& text, const std::string& caption,
                             TMsgBoxKind kind) override;
    std::optional<SaveDialogChoice> SaveDialog(TForm* owner,
                                               const SaveDialogRequest& request) override;
    void RunMessageLoop() override;
    void PostQuit() override;
    void SetTaskbarButton(bool visible, const std::string& title) override;
    void EnableOtherForms(const TForm& modal, bool enable) override;

    bool ClaimSingleInstance() override;
    bool AwaitSingleInstance(std::chrono::milliseconds limit) override;
    void ReleaseSingleInstance() override;
    bool ActivateRunningInstance(const std::string& mainWindowClass,
                                 const std::string& mainWindowTitle) override;
    void OpenDocument(const std::string& target) override;
    TPoint CursorPos() override;
    std::string ExeName() override;
    std::vector<std::string> Arguments() override;
    IconHandle ApplicationIcon() override;

    // --- for the backend's own windows ---

    // The hidden application window: it owns every form, carries the taskbar button and
    // receives the timers.
    HWND ApplicationWindow();
    void FormCreated(HWND window, TForm& form) { forms_[window] = &form; }
    void FormDestroyed(HWND window) { forms_.erase(window); }
    TForm* FormOf(HWND window) const;
    // Messages that every top-level window of the program answers alike.
    bool HandleCommonMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Runs a nested message loop until the form's modal result is set or the application ends.
    void RunModalLoop(const TForm& form);
    // Timers are numbered on the application window; WM_TIMER finds them by number.
    UINT_PTR AddTimer(TTimer& timer);
    void RemoveTimer(UINT_PTR id);

  private:
    static LRESULT CALLBACK ApplicationWindowProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam);
    LRESULT ApplicationMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Handles one message as the loops do; keys go to the form before the focused control.
    void ProcessMessage(MSG& message);
    bool RouteKey(const MSG& message);
    // The form to give the keyboard to when the application window is activated.
    HWND FormToActivate() const;
    // The window that a system dialog of `owner` (null: of the application) goes over.
    HWND DialogOwner(TForm* owner);
    // Disables every form but `owner` while a system dialog is open; the dialog itself disables
    // its owner and enables it again when it closes. Returns the windows to enable afterwards.
    std::vector<HWND> DisableFormsBut(HWND owner);

    Win32Registry registry_;
    RunKeyLaunchAtLogin launchAtLogin_{registry_};
    Win32Files files_;
    LocaleTimeFormat timeFormat_;
    HWND applicationWindow_ = nullptr;
    HICON icon_ = nullptr;
    HANDLE instanceMutex_ = nullptr;  // "Vostrel", from the check until the copy begins to end
    std::map<HWND, TForm*> forms_;
    std::map<UINT_PTR, TTimer*> timers_;
    UINT_PTR nextTimerId_ = 1;
    // What a modal showing disabled, and the window that was active before it.
    struct ModalState {
        std::vector<HWND> disabled;
        HWND previouslyActive = nullptr;
    };
    std::map<const TForm*, ModalState> modalStates_;
};

// The one backend instance, behind every interface of the platform.
Win32Backend& Win32Platform();
