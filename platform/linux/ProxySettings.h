// Whether the desktop has a proxy configured: environment, GNOME or KDE settings.
#pragma once

#include <sys/types.h>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

// Where the proxy settings come from; the defaults are the user's own.
struct ProxySources {
    // Looks up an environment variable; empty when it is not set.
    std::function<std::string(const std::string& name)> environment;
    // The command that prints GNOME's proxy mode ("gsettings get org.gnome.system.proxy mode").
    std::string gsettings = "gsettings";
    // GNOME's settings database: the mode is read again when this file changes.
    std::string dconfDatabase;
    // KDE's proxy settings file.
    std::string kioslaverc;

    static ProxySources User();
};

// Answers whether a proxy is configured. It is asked once a second, so the settings files
// are only looked at (stat) each time and read again when they have changed; GNOME's mode
// costs one run of gsettings at the first call and after each change of the database.
class ProxySettings {
  public:
    explicit ProxySettings(ProxySources sources = ProxySources::User());

    bool Configured();

  private:
    // Identifies a version of a file; a write through rename changes the inode.
    struct FileStamp {
        bool exists = false;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        bool operator==(const FileStamp& other) const;
    };
    static FileStamp Stamp(const std::string& path);

    // An answer read from a file, good while the file keeps the stamp it had then.
    struct FileAnswer {
        std::optional<FileStamp> stamp;  // none before the first read
        bool value = false;
    };

    bool EnvironmentProxy() const;
    bool GnomeManualProxy();
    bool KdeManualProxy();

    ProxySources sources_;
    FileAnswer gnomeManual_;
    FileAnswer kdeManual_;
};
