// The Linux registry: the autostart value goes to its desktop file, all else to the store.
#include "platform/linux/LinuxRegistry.h"

#include <algorithm>

#include "platform/linux/store/RegistryText.h"

namespace {

const std::string kRunKeyPath =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::string kAutostartValueName = "Sekundar";

bool SameName(const std::string& a, const std::string& b) {
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](unsigned char x, unsigned char y) { return lower(x) == lower(y); });
}

// The program stands in quotes up to the last quote, so that a path may hold quotes itself;
// the arguments after it hold none and are separated by spaces.
std::vector<std::string> CommandLineArguments(const std::string& commandLine) {
    std::vector<std::string> arguments;
    std::size_t rest = 0;
    if (!commandLine.empty() && commandLine.front() == '"') {
        const auto close = commandLine.rfind('"');
        if (close == 0)
            return {};
        arguments.push_back(commandLine.substr(1, close - 1));
        rest = close + 1;
    } else {
        rest = std::min(commandLine.find(' '), commandLine.size());
        arguments.push_back(commandLine.substr(0, rest));
    }
    std::string argument;
    for (const char c : commandLine.substr(rest) + ' ') {
        if (c != ' ') {
            argument += c;
        } else if (!argument.empty()) {
            arguments.push_back(argument);
            argument.clear();
        }
    }
    if (arguments.front().empty())
        return {};
    return arguments;
}

std::string CommandLine(const std::vector<std::string>& arguments) {
    std::string commandLine = "\"" + arguments.front() + "\"";
    for (std::size_t i = 1; i < arguments.size(); ++i)
        commandLine += " " + arguments[i];
    return commandLine;
}

}  // namespace

LinuxRegistry::LinuxRegistry(std::string databasePath, std::string autostartFilePath,
                             int busyTimeoutMs)
    : store_(std::move(databasePath), busyTimeoutMs), autostart_(std::move(autostartFilePath)) {}

bool LinuxRegistry::IsAutostartValue(RegKey key, const std::string& name) const {
    const auto info = store_.Key(key);
    return info && SameName(info->path, kRunKeyPath) && SameName(name, kAutostartValueName);
}

reg::Status LinuxRegistry::OpenKey(RegKey parent, const std::string& subKey, std::uint32_t access,
                                   RegKey& out) {
    return store_.OpenKey(parent, subKey, access, out);
}

reg::Status LinuxRegistry::CreateKey(RegKey parent, const std::string& subKey, std::uint32_t access,
                                     RegKey& out) {
    return store_.CreateKey(parent, subKey, access, out);
}

reg::Status LinuxRegistry::QueryValue(RegKey key, const std::string& name, std::uint32_t& type,
                                      std::vector<std::uint8_t>* data, std::size_t capacity) {
    if (!IsAutostartValue(key, name))
        return store_.QueryValue(key, name, type, data, capacity);
    std::vector<std::string> arguments;
    switch (autostart_.Read(arguments)) {
        case AutostartFile::Result::Missing:
            return reg::Status::NotFound;
        case AutostartFile::Result::Failed:
            return reg::Status::Failed;
        case AutostartFile::Result::Ok:
            break;
    }
    const auto bytes = RegStringData(CommandLine(arguments));
    type = reg::SZ;
    if (data == nullptr)
        return reg::Status::Ok;
    if (bytes.size() > capacity)
        return reg::Status::MoreData;
    *data = bytes;
    return reg::Status::Ok;
}

reg::Status LinuxRegistry::SetValue(RegKey key, const std::string& name, std::uint32_t type,
                                    const std::vector<std::uint8_t>& data) {
    if (!IsAutostartValue(key, name))
        return store_.SetValue(key, name, type, data);
    if ((store_.Key(key)->access & reg::KEY_SET_VALUE) == 0)
        return reg::Status::AccessDenied;
    const auto commandLine = type == reg::SZ ? RegStringText(data) : std::nullopt;
    const auto arguments =
        commandLine ? CommandLineArguments(*commandLine) : std::vector<std::string>();
    if (arguments.empty())
        return reg::Status::Failed;
    return autostart_.Write(arguments) ? reg::Status::Ok : reg::Status::AccessDenied;
}

reg::Status LinuxRegistry::DeleteValue(RegKey key, const std::string& name) {
    if (!IsAutostartValue(key, name))
        return store_.DeleteValue(key, name);
    if ((store_.Key(key)->access & reg::KEY_SET_VALUE) == 0)
        return reg::Status::AccessDenied;
    switch (autostart_.Remove()) {
        case AutostartFile::Result::Ok:
            return reg::Status::Ok;
        case AutostartFile::Result::Missing:
            return reg::Status::NotFound;
        case AutostartFile::Result::Failed:
            break;
    }
    return reg::Status::AccessDenied;
}

reg::Status LinuxRegistry::FlushKey(RegKey key) {
    return store_.FlushKey(key);
}

void LinuxRegistry::CloseKey(RegKey key) {
    store_.CloseKey(key);
}

void LinuxRegistry::OnStoreMovedAside(SqliteRegistry::MovedAsideHandler handler) {
    store_.OnMovedAside(std::move(handler));
}

void LinuxRegistry::CloseStore() {
    store_.Close();
}
