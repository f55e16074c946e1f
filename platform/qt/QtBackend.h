// The Qt backend: widgets, the tray, the message loops and the Linux services behind them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/ConnectionApi.h"
#include "platform/FileApi.h"
#include "platform/Forms.h"
#include "platform/SessionApi.h"
#include "platform/WindowApi.h"
#include "platform/linux/ConnectionProbe.h"
#include "platform/linux/DesktopLaunchAtLogin.h"
#include "platform/linux/FileReplacement.h"
#include "platform/linux/QtLocaleTimeFormat.h"
#include "platform/linux/SingleInstance.h"
#include "platform/linux/store/SqliteRegistry.h"

// The window system that Qt runs on: its X11 plugin, or one of its Wayland plugins ("wayland",
// "wayland-egl", …).
bool OnX11();
bool OnWayland();

class QtBackend : public QObject, public WindowApi, public ConnectionApi, public SessionApi {
  public:
    // Needs the QApplication to exist.
    QtBackend();
    ~QtBackend() override;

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

    // What the launcher gave this process (XDG_ACTIVATION_TOKEN, DESKTOP_STARTUP_ID; either may
    // be empty): the one that the windowing system uses is handed on to the running copy, and
    // on X11 the program ends its own startup sequence with it.
    void SetLauncherToken(const std::string& activationToken, const std::string& startupId);

    // --- for the backend's own widgets ---

    void FormCreated(QWidget* widget, TForm& form);
    void FormDestroyed(const TForm& form);
    // The form that a top-level widget shows, or null.
    TForm* FormOf(const QWidget* window) const;
    // Runs a nested loop until the form's modal result is set or the application ends.
    void RunModalLoop(const TForm& form);

    // The one icon handle this backend hands out: the program's globe.
    static constexpr IconHandle kApplicationIcon = 1;

  protected:
    // Keys reach the form before the focused control; locale changes reach the time format.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // From now on this copy shows its main window when a later copy asks.
    void TakeShowRequests();
    bool RouteKey(QWidget* receiver, const QKeyEvent& event);
    void FocusChanged(QWidget* now);
    // Forms that are disabled while `except` (or a message box) is in front, given back later.
    std::vector<QPointer<QWidget>> DisableFormsExcept(const TForm* except);
    QWidget* DialogParent(TForm*& owner);
    // Shows the dialog over `parent` and waits until it closes.
    void RunDialog(QDialog& dialog, TForm* owner, QWidget* parent);

    SqliteRegistry registry_;
    DesktopLaunchAtLogin launchAtLogin_;
    FileReplacement files_;
    ConnectionProbe probe_;
    QtLocaleTimeFormat timeFormat_;
    SingleInstance instance_;
    std::string launcherToken_;
    std::map<const TForm*, QPointer<QWidget>> forms_;
    std::map<const TForm*, std::vector<QPointer<QWidget>>> modalDisabled_;
};

// The one backend instance, behind every interface of the platform.
QtBackend& QtPlatform();
