// SysfsInterfaces: modem and LAN interfaces from /sys/class/net.
#include "platform/linux/SysfsInterfaces.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr long kTypePpp = 512;                // ARPHRD_PPP
constexpr long kTypeLoopback = 772;           // ARPHRD_LOOPBACK
constexpr unsigned long kFlagUp = 0x1;        // IFF_UP
constexpr unsigned long kFlagLoopback = 0x8;  // IFF_LOOPBACK

// The file's text without its closing line break; empty when it cannot be read.
std::string ReadSmallFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    std::string result = text.str();
    while (!result.empty() && (result.back() == '\n' || result.back() == ' '))
        result.pop_back();
    return result;
}

// Parses a number as sysfs writes it ("512", "0x1003"); -1 when it is not one.
long Number(const std::string& text, int base) {
    if (text.empty())
        return -1;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, base);
    if (end == text.c_str() || *end != '\0' || value < 0)
        return -1;
    return value;
}

bool IsWwan(const std::string& uevent) {
    std::istringstream lines(uevent);
    std::string line;
    while (std::getline(lines, line)) {
        if (line == "DEVTYPE=wwan")
            return true;
    }
    return false;
}

}  // namespace

bool ReadSysfsInterfaces(const std::string& root, ConnectionState& state) {
    state = ConnectionState{};
    std::error_code error;
    std::filesystem::directory_iterator entry(root, error);
    const std::filesystem::directory_iterator end;
    for (; !error && entry != end; entry.increment(error)) {
        const std::filesystem::path dir = entry->path();
        const long flags = Number(ReadSmallFile(dir / "flags"), 16);
        const long type = Number(ReadSmallFile(dir / "type"), 10);
        const std::string operstate = ReadSmallFile(dir / "operstate");
        // A PPP link reports "unknown": only the administrative flag says it is up.
        const bool up =
            flags >= 0 && (flags & kFlagUp) != 0 && (operstate == "up" || operstate == "unknown");
        if (!up || type == kTypeLoopback || (flags & kFlagLoopback) != 0)
            continue;
        if (type == kTypePpp || IsWwan(ReadSmallFile(dir / "uevent")))
            state.modem = true;
        else
            state.lan = true;
    }
    if (error)
        state = ConnectionState{};
    return !error;
}
