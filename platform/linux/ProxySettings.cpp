// ProxySettings: the proxy variables, GNOME's proxy mode and KDE's kioslaverc.
#include "platform/linux/ProxySettings.h"

#include <sys/stat.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <fstream>

namespace {

constexpr int kGsettingsTimeoutMs = 2000;

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string ConfigHome() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/')
        return config;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config";
}

// "ProxyType=1" in the group "[Proxy Settings]" is KDE's manual proxy.
bool KioslavercManual(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    bool inGroup = false;
    bool manual = false;
    while (std::getline(file, line)) {
        line = Trimmed(line);
        if (!line.empty() && line.front() == '[') {
            inGroup = line == "[Proxy Settings]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inGroup || equals == std::string::npos)
            continue;
        if (Trimmed(line.substr(0, equals)) == "ProxyType")
            manual = Trimmed(line.substr(equals + 1)) == "1";
    }
    return manual;
}

}  // namespace

ProxySources ProxySources::User() {
    ProxySources sources;
    sources.environment = [](const std::string& name) {
        const char* value = std::getenv(name.c_str());
        return std::string(value != nullptr ? value : "");
    };
    sources.dconfDatabase = ConfigHome() + "/dconf/user";
    sources.kioslaverc = ConfigHome() + "/kioslaverc";
    return sources;
}

bool ProxySettings::FileStamp::operator==(const FileStamp& other) const {
    return exists == other.exists && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

ProxySettings::ProxySettings(ProxySources sources) : sources_(std::move(sources)) {}

ProxySettings::FileStamp ProxySettings::Stamp(const std::string& path) {
    FileStamp stamp;
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    return stamp;
}

bool ProxySettings::Configured() {
    // Each source is asked every time, so that a changed settings file is noticed even
    // while another source already answers yes.
    const bool environment = EnvironmentProxy();
    const bool gnome = GnomeManualProxy();
    const bool kde = KdeManualProxy();
    return environment || gnome || kde;
}

bool ProxySettings::EnvironmentProxy() const {
    if (!sources_.environment)
        return false;
    for (const char* name :
         {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"}) {
        if (!Trimmed(sources_.environment(name)).empty())
            return true;
    }
    return false;
}

bool ProxySettings::GnomeManualProxy() {
    const FileStamp stamp = Stamp(sources_.dconfDatabase);
    if (gnomeManual_.stamp == stamp)
        return gnomeManual_.value;
    gnomeManual_ = {stamp, false};
    if (sources_.gsettings.empty())
        return false;
    // Defaults and locks may come from system databases, so gsettings is asked even
    // when the user has no database of their own.
    QProcess gsettings;
    gsettings.setProcessChannelMode(QProcess::SeparateChannels);
    gsettings.start(QString::fromStdString(sources_.gsettings),
                    {"get", "org.gnome.system.proxy", "mode"});
    if (!gsettings.waitForFinished(kGsettingsTimeoutMs)) {
        gsettings.kill();
        gsettings.waitForFinished(kGsettingsTimeoutMs);
        return false;
    }
    if (gsettings.exitStatus() != QProcess::NormalExit || gsettings.exitCode() != 0)
        return false;
    gnomeManual_.value = gsettings.readAllStandardOutput().trimmed() == "'manual'";
    return gnomeManual_.value;
}

bool ProxySettings::KdeManualProxy() {
    const FileStamp stamp = Stamp(sources_.kioslaverc);
    if (kdeManual_.stamp == stamp)
        return kdeManual_.value;
    kdeManual_ = {stamp, stamp.exists && KioslavercManual(sources_.kioslaverc)};
    return kdeManual_.value;
}
