// TTrayIcon: the application's icon in the desktop's notification area, with a tooltip, a
// menu and notifications.
#pragma once

#include <memory>
#include <string>

#include "platform/Menus.h"
#include "platform/Peers.h"
#include "platform/Types.h"

class TForm;

class TTrayIcon : public TObject, public TrayIconEvents {
  public:
    // The owner's window receives the icon's events; it must outlive the icon.
    explicit TTrayIcon(TForm& owner);
    ~TTrayIcon() override;

    void Add(const std::string& tip);
    void SetTip(const std::string& tip);
    void Remove();
    // The icon's menu, which must outlive the icon. A panel that draws the menu itself opens it
    // without a menu request.
    void SetPopupMenu(TPopupMenu& menu);
    // A notification of the program's: a title and a text, beside the icon or wherever the
    // desktop shows them. Where they show beside the icon, one asked for before the icon is
    // there waits for it.
    void ShowNotification(const std::string& title, const std::string& text);

    // The user activated the icon (the left double-click on Windows).
    TNotifyEvent OnActivate;
    // The user asked for the icon's menu (the right button released on Windows).
    TNotifyEvent OnMenuRequest;
    // The user clicked a notification of the icon's, or chose its action.
    TNotifyEvent OnNotificationClick;

    // Events as the backend delivers them; each runs through the application's dispatcher.
    void UserActivate() override;
    void UserMenuRequest() override;
    void UserNotificationClick() override;

  private:
    TrayIconPeer& Peer();

    TForm& owner_;
    TPopupMenu* menu_ = nullptr;
    std::unique_ptr<TrayIconPeer> peer_;  // created by the first request
};
