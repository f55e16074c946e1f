// Desktop notifications over org.freedesktop.Notifications on the session bus, asked for
// without waiting for the server, and a click on one of them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QDBusConnection>

class DesktopNotifications {
  public:
    // How the notifications name the program to the server.
    struct Sender {
        std::string appName;       // shown as the sender
        std::string appIcon;       // the installed icon's name
        std::string desktopEntry;  // the program's id: the server groups by its menu entry
        std::string actionLabel;   // the label of the default action, where actions are shown
    };

    explicit DesktopNotifications(Sender sender,
                                  QDBusConnection bus = QDBusConnection::sessionBus());
    ~DesktopNotifications();
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    // Sends a notification. Nothing waits for the server: with none on the bus the
    // notification is kept and sent once one comes, and a failing server only loses that one
    // notification.
    void Show(const std::string& title, const std::string& text);

    // Runs, from the event loop, when the user clicks one of this object's notifications (its
    // default action), with the activation token that the server gave for it, if any.
    void OnClicked(std::function<void(const std::string& token)> handler);

  private:
    class Receiver;
    std::unique_ptr<Receiver> receiver_;
};
