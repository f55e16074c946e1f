// What a backend keeps for each window, control, timer, menu and tray icon of the toolkit: the
// toolkit tells its peer of every change of state, one call per property.
#pragma once

#include <string>

#include "platform/Types.h"

// What every peer with a window of its own is told.
class WindowPeer {
  public:
    virtual ~WindowPeer() = default;
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetFocus() = 0;
};

// A control inside a form. Each kind of control uses the calls that its state has.
class ControlPeer : public WindowPeer {
  public:
    virtual void SetChecked(bool checked) = 0;
    virtual void SetFont(const TFont& font) = 0;
    virtual void SetTime(int secondsOfDay) = 0;
    virtual void SetPicture(IconHandle icon) = 0;
    // The width in pixels that a one-line text takes in this control's kind of font.
    virtual int TextWidth(const std::string& text, const TFont& font) = 0;
};

// A top-level window.
class FormPeer : public WindowPeer {
  public:
    // The real window, created on first request.
    virtual WindowHandle Handle() = 0;
    // Puts the shown window on top of the others.
    virtual void BringToFront() = 0;
    // Runs a nested message loop until the form's modal result is set or the application
    // ends; false when the platform cannot block (the caller then returns at once).
    virtual bool RunModalLoop() = 0;
};

class TimerPeer {
  public:
    virtual ~TimerPeer() = default;
    virtual void Restart() = 0;  // interval or enabled state changed
};

// A popup menu, made with its items' captions so that the backend has it ahead of time; a
// panel that shows it by itself reports through TPopupMenu::UserPopup and UserChoose.
class MenuPeer {
  public:
    virtual ~MenuPeer() = default;
    // Shows the menu at (x, y) and returns, once it has closed, the index of the chosen item
    // or -1.
    virtual int Popup(int x, int y) = 0;
};

// What a tray icon's peer reports to the icon that owns it; the icon runs each event through
// the application's dispatcher.
class TrayIconEvents {
  public:
    // The user activated the icon (the left double-click on Windows).
    virtual void UserActivate() = 0;
    // The user asked for the icon's menu (the right button released on Windows).
    virtual void UserMenuRequest() = 0;
    // The user clicked the icon's notification, or chose its action.
    virtual void UserNotificationClick() = 0;

  protected:
    ~TrayIconEvents() = default;
};

// The Win32 peer also keeps the icon alive across shell restarts and failed adds, so the
// program above it only says what it wants shown.
class TrayIconPeer {
  public:
    virtual ~TrayIconPeer() = default;
    // Shows the icon (the application's icon) with this tooltip.
    virtual void Add(const std::string& tip) = 0;
    // Changes the tooltip of the shown icon.
    virtual void SetTip(const std::string& tip) = 0;
    virtual void Remove() = 0;
    // The icon's menu. A panel that draws the icon's menu itself is given it; elsewhere the
    // program opens it on the icon's menu request.
    virtual void SetMenu(MenuPeer& menu) = 0;
    // Shows a notification of the program's, with the application's icon, a title and a text;
    // it does not wait for the desktop to show it, and one that cannot be shown yet is kept.
    virtual void ShowNotification(const std::string& title, const std::string& text) = 0;
};
