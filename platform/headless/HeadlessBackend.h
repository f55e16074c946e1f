// The headless backend: no windows; it records what the program asks of the platform and
// answers from a script that the tests set.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ConnectionApi.h"
#include "platform/FileApi.h"
#include "platform/Forms.h"
#include "platform/RegistryLaunchAtLogin.h"
#include "platform/SessionApi.h"
#include "platform/WindowApi.h"
#include "platform/headless/MemoryRegistry.h"
#include "platform/headless/RecordingCanvas.h"

class TPaintBox;

// The in-memory stand-in for Windows' launch at login: the Run key's value "Sekundar".
inline const std::string kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline const std::string kAutostartValue = "Sekundar";

struct MessageBoxCall {
    std::string text;
    std::string caption;
    TMsgBoxKind kind = TMsgBoxKind::Error;
};

struct PopupCall {
    std::vector<std::string> captions;
    int x = 0;
    int y = 0;
    TForm* owner = nullptr;
};

struct SaveDialogCall {
    SaveDialogRequest request;
    TForm* owner = nullptr;
};

// One request to the notification area.
struct TrayCall {
    enum class Op { Add, SetTip, Remove };
    Op op = Op::Add;
    std::string tip;  // empty for a removal
    WindowHandle owner = 0;
};

// A notification asked of the tray icon.
struct NotificationCall {
    std::string title;
    std::string text;
    WindowHandle owner = 0;
};

class HeadlessBackend : public WindowApi, public ConnectionApi, public SessionApi, public FileApi {
  public:
    // Back to a fresh machine: empty registry, offline, Russian time format, no calls recorded.
    void Reset();

    // --- script ---
    MemoryRegistry registry;
    RegistryLaunchAtLogin launchAtLogin{registry, kRunKey, kAutostartValue};
    // The launch at login that the program uses: the Run key's value unless a test puts in
    // another platform's kind of entry.
    LaunchAtLogin* launchAtLoginInUse = &launchAtLogin;
    bool probeResult = true;  // false: the connection probe fails
    ConnectionState connection;
    TimeFormat timeFormat;
    std::string decimalSeparator = ",";
    // The clock: it stands still unless a test moves it. At first 15 January 2026, 12:00 in
    // Moscow (UTC+3).
    static constexpr LocalMoment kFirstMoment{1'768'467'600, 180};
    LocalMoment clock = kFirstMoment;
    // The time zone's offset at a UTC second; unset, the clock's offset at every moment.
    std::function<int(std::int64_t utc)> zone;
    TPoint desktop{1024, 768};
    TPoint cursor{600, 740};
    bool cursorFails = false;
    std::string exeName = "C:\\Program Files\\Sekundar\\Sekundar.exe";
    std::vector<std::string> arguments;
    bool instanceCheckFails = false;
    bool instanceClaimed = false;  // a copy of the program runs; cleared when it "ends"
    // How long after a copy begins to wait the copy that holds the instance lets go of it;
    // nothing: it never does.
    std::optional<std::chrono::milliseconds> instanceLetGoAfter;
    // The limits of the waits for the instance, in order.
    std::vector<std::chrono::milliseconds> instanceWaits;

    // Answers for the coming message boxes; a function may act "while the box is open".
    // Without one, a question is answered No and an error box OK.
    std::deque<std::function<TMsgBoxAnswer(const MessageBoxCall&)>> messageBoxAnswers;
    void AnswerNext(TMsgBoxAnswer answer);
    // Answers for the coming save dialogs; without one, the dialog is cancelled.
    std::deque<std::function<std::optional<SaveDialogChoice>(const SaveDialogCall&)>>
        saveDialogAnswers;
    // The files on the "disk", by path.
    std::map<std::string, std::string> files;
    // Results for the coming writes of whole files; without one, a write succeeds. A failed
    // write leaves `files` as it was.
    std::deque<FileWriteResult> fileWriteResults;
    // The index of the item chosen in the coming popup menus; -1 closes the menu.
    std::deque<std::function<int(const PopupCall&)>> popupChoices;

    // Sets the connection so that the probe reports online (modem) or offline.
    void SetOnline(bool online);

    // --- records ---
    std::vector<MessageBoxCall> messageBoxes;
    std::vector<PopupCall> popups;
    std::vector<SaveDialogCall> saveDialogs;
    int fileWrites = 0;  // tried, whether written or not
    std::vector<TrayCall> trayCalls;
    std::vector<NotificationCall> notifications;
    // The menu that the tray icon was given last, as a panel that draws it would have it.
    TPopupMenu* trayMenu = nullptr;
    // The running copies asked to show themselves: main window class and title.
    std::vector<std::pair<std::string, std::string>> activations;
    std::vector<std::string> openedDocuments;
    std::vector<WindowHandle> bringToFrontCalls;
    bool quitPosted = false;
    bool taskbarButton = false;
    int probeCalls = 0;

    // Fires every enabled timer once, as one second of the message loop would.
    void FireTimers();
    // Whether a window is on screen at the window-system level.
    bool WindowShown(WindowHandle window) const;
    bool FormEnabled(const TForm& form) const { return !disabledForms_.contains(&form); }
    // Shows a window from outside, as another process would; the form is told.
    void ShowFromOutside(WindowHandle window);
    // The tooltip that the shell shows now: the text of the last add or change.
    std::optional<std::string> CurrentTip() const;
    // Paints the box as its window would, and returns what it drew.
    std::vector<CanvasCall> Paint(TPaintBox& box);
    // The box is on screen and asked to be painted again since it was last painted.
    bool RepaintPending(const TPaintBox& box) const { return repaintPending_.contains(&box); }

    // --- the platform's interfaces ---
    LaunchAtLogin& StartAtLogin() { return *launchAtLoginInUse; }
    bool QueryConnectionState(ConnectionState& state) override;
    TimeFormat CurrentTimeFormat() override { return timeFormat; }
    std::string DecimalSeparator() override { return decimalSeparator; }
    LocalMoment Now() override { return clock; }
    int OffsetMinutesAt(std::int64_t utc) override {
        return zone ? zone(utc) : clock.offsetMinutes;
    }
    std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) override;
    std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control) override;
    std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) override;
    std::unique_ptr<TrayIconPeer> CreateTrayIconPeer(TrayIconEvents& events,
                                                     WindowHandle owner) override;
    std::unique_ptr<MenuPeer> CreateMenuPeer(TPopupMenu& menu) override;
    TPoint FrameSize(const TForm& form) override;
    TPoint DesktopSize() override { return desktop; }
    TMsgBoxAnswer MessageBox(TForm* owner, const std::string& text, const std::string& caption,
                             TMsgBoxKind kind) override;
    std::optional<SaveDialogChoice> SaveDialog(TForm* owner,
                                               const SaveDialogRequest& request) override;
    FileWriteResult WriteWholeFile(const std::string& path, const std::string& content) override;
    void RunMessageLoop() override {}
    void PostQuit() override { quitPosted = true; }
    void SetTaskbarButton(bool visible, const std::string& title) override;
    void EnableOtherForms(const TForm& modal, bool enable) override;
    bool ClaimSingleInstance() override;
    bool AwaitSingleInstance(std::chrono::milliseconds limit) override;
    void ReleaseSingleInstance() override { instanceClaimed = false; }
    bool ActivateRunningInstance(const std::string& mainWindowClass,
                                 const std::string& mainWindowTitle) override;
    void OpenDocument(const std::string& target) override { openedDocuments.push_back(target); }
    TPoint CursorPos() override;
    std::string ExeName() override { return exeName; }
    std::vector<std::string> Arguments() override { return arguments; }
    IconHandle ApplicationIcon() override { return kApplicationIcon; }

    static constexpr IconHandle kApplicationIcon = 0x1C0;

  private:
    friend class HeadlessFormPeer;
    friend class HeadlessMenuPeer;
    friend class HeadlessPaintBoxPeer;
    friend class HeadlessTimerPeer;
    friend class HeadlessTrayIconPeer;
    std::map<WindowHandle, TForm*> windows_;
    std::map<WindowHandle, bool> shown_;
    std::set<const TForm*> disabledForms_;
    std::vector<TTimer*> timers_;
    std::set<const TPaintBox*> repaintPending_;
    WindowHandle nextWindow_ = 0x10010;
};

HeadlessBackend& Headless();
