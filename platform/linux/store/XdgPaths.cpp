// The XDG base directories from the environment, with the home folder as the fallback.
#include "platform/linux/store/XdgPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    return "/";
}

// Relative values are to be ignored, as the rules say.
std::string BaseFolder(const char* variable, const char* fallbackBelowHome) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/')
        return value;
    return HomeFolder() + "/" + fallbackBelowHome;
}

}  // namespace

std::string XdgDataHome() {
    return BaseFolder("XDG_DATA_HOME", ".local/share");
}

std::string XdgConfigHome() {
    return BaseFolder("XDG_CONFIG_HOME", ".config");
}

std::string DefaultStorePath() {
    return XdgDataHome() + "/sekundar/registry.sqlite3";
}

std::string DefaultAutostartPath() {
    return XdgConfigHome() + "/autostart/sekundar.desktop";
}
