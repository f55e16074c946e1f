// The window system as the toolkit asks for it: peers, frame and desktop sizes, message
// boxes, the save dialog, the popup menus, the message loop, the taskbar button and modal
// disabling.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Peers.h"
#include "platform/SaveDialog.h"
#include "platform/Types.h"

class TControl;
class TForm;
class TPopupMenu;
class TTimer;

class WindowApi {
  public:
    virtual ~WindowApi() = default;

    virtual std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) = 0;
    virtual std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control) = 0;
    virtual std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) = 0;
    // The icon's events go to `events`; `owner` is the window of the form that owns the icon.
    virtual std::unique_ptr<TrayIconPeer> CreateTrayIconPeer(TrayIconEvents& events,
                                                             WindowHandle owner) = 0;
    // The menu's items are all added by then.
    virtual std::unique_ptr<MenuPeer> CreateMenuPeer(TPopupMenu& menu) = 0;
    // The size that the frame adds to a form's client area: {width, height}.
    virtual TPoint FrameSize(const TForm& form) = 0;
    virtual TPoint DesktopSize() = 0;
    // A modal message box; a null owner makes it the application's.
    virtual TMsgBoxAnswer MessageBox(TForm* owner, const std::string& text,
                                     const std::string& caption, TMsgBoxKind kind) = 0;
    // The system's modal save dialog over `owner` (null: the application's); it asks before a
    // file is replaced. Nothing when the user cancels it.
    virtual std::optional<SaveDialogChoice> SaveDialog(TForm* owner,
                                                       const SaveDialogRequest& request) = 0;
    // Runs the message loop until the application is terminated.
    virtual void RunMessageLoop() = 0;
    virtual void PostQuit() = 0;
    // The application's taskbar button is shown exactly while one of its forms is visible.
    virtual void SetTaskbarButton(bool visible, const std::string& title) = 0;
    // Forms other than `modal` are disabled while it is shown modally.
    virtual void EnableOtherForms(const TForm& modal, bool enable) = 0;
};

// The window system this program runs on; each backend library defines it.
WindowApi& PlatformWindows();
