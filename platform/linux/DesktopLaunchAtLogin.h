// Launch at login on a Linux desktop: the session's autostart entry file for the program.
#pragma once

#include <string>

#include "platform/LaunchAtLogin.h"
#include "platform/linux/AutostartFile.h"

class DesktopLaunchAtLogin : public LaunchAtLogin {
  public:
    explicit DesktopLaunchAtLogin(std::string desktopFilePath);

    bool IsOn() override;
    // Hidden=true or X-GNOME-Autostart-enabled=false.
    bool SwitchedOff() override;
    // The desktop file lives in the session's autostart folder, apart from the store.
    bool KeptInStore() const override { return false; }
    // The command line `"<program>" <arguments>` (the program may also stand unquoted when it
    // holds no space) becomes the entry's Exec line; the file is written whole, so `flush`
    // changes nothing.
    void TurnOn(const std::string& commandLine, bool flush) override;
    void TurnOff() override;

    const std::string& Path() const { return file_.Path(); }

  private:
    AutostartFile file_;
};
