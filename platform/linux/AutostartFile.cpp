// The autostart desktop file: read with the desktop's own switch, changed only where the
// program's command or that switch differ, written to a temporary file, synced and renamed over.
#include "platform/linux/AutostartFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/linux/WholeWrite.h"
#include "platform/linux/store/DesktopExec.h"
#include "platform/linux/store/StoreFile.h"

namespace {

// The entry's lines, and where in them the program's keys of the group [Desktop Entry] stand.
struct Entry {
    std::vector<std::string> lines;
    std::optional<std::size_t> group, exec, hidden, enabled;
    // Switched off by the desktop's own settings: Hidden=true or X-GNOME-Autostart-enabled=false.
    bool off = false;
};

bool HasKey(const std::string& line, const char* key) {
    const std::size_t length = std::strlen(key);
    if (line.compare(0, length, key) != 0)
        return false;
    const auto equals = line.find_first_not_of(' ', length);
    return equals != std::string::npos && line[equals] == '=';
}

std::string ValueOf(const std::string& line) {
    const auto equals = line.find('=');
    const auto start = line.find_first_not_of(' ', equals + 1);
    return start == std::string::npos ? std::string() : line.substr(start);
}

Entry Parse(std::istream& file) {
    Entry entry;
    bool inEntry = false;
    for (std::string line; std::getline(file, line);) {
        const std::size_t index = entry.lines.size();
        entry.lines.push_back(line);
        if (!line.empty() && line.front() == '[') {
            inEntry = line == "[Desktop Entry]" && !entry.group;
            if (inEntry)
                entry.group = index;
            continue;
        }
        if (!inEntry)
            continue;
        if (!entry.exec && HasKey(line, "Exec"))
            entry.exec = index;
        if (!entry.hidden && HasKey(line, "Hidden")) {
            entry.hidden = index;
            entry.off = entry.off || ValueOf(line) == "true";
        }
        if (!entry.enabled && HasKey(line, "X-GNOME-Autostart-enabled")) {
            entry.enabled = index;
            entry.off = entry.off || ValueOf(line) == "false";
        }
    }
    return entry;
}

}  // namespace

AutostartFile::AutostartFile(std::string filePath) : path_(std::move(filePath)) {}

AutostartFile::Result AutostartFile::Read(std::vector<std::string>& arguments) const {
    std::ifstream file(path_);
    if (!file) {
        struct stat info {};
        return ::stat(path_.c_str(), &info) != 0 && errno == ENOENT ? Result::Missing
                                                                    : Result::Failed;
    }
    const Entry entry = Parse(file);
    if (entry.off)
        return Result::Missing;
    if (!entry.exec)
        return Result::Failed;
    auto parsed = ExecArguments(ValueOf(entry.lines[*entry.exec]));
    if (!parsed || parsed->empty())
        return Result::Failed;
    arguments = std::move(*parsed);
    return Result::Ok;
}

bool AutostartFile::SwitchedOff() const {
    std::ifstream file(path_);
    return file && Parse(file).off;
}

bool AutostartFile::Write(const std::vector<std::string>& arguments) const {
    const auto exec = ExecValue(arguments);
    if (!exec)
        return false;
    Entry entry;
    if (std::ifstream file(path_); file)
        entry = Parse(file);
    if (!entry.off && entry.exec &&
        ExecArguments(ValueOf(entry.lines[*entry.exec])) == std::optional(arguments))
        return true;  // already the entry that runs this command
    auto& lines = entry.lines;
    if (!entry.group) {
        lines.insert(lines.begin(), {"[Desktop Entry]", "Type=Application", "Name=Sekundar",
                                     "Exec=" + *exec, "Terminal=false"});
    } else {
        // Only the command and the switch change; the user's other keys and groups stay.
        if (entry.hidden && ValueOf(lines[*entry.hidden]) == "true")
            lines[*entry.hidden] = "Hidden=false";
        if (entry.enabled && ValueOf(lines[*entry.enabled]) == "false")
            lines[*entry.enabled] = "X-GNOME-Autostart-enabled=true";
        if (entry.exec)
            lines[*entry.exec] = "Exec=" + *exec;
        else
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*entry.group + 1),
                         "Exec=" + *exec);
    }
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    if (!MakeFoldersFor(path_))
        return false;
    std::string temporary = path_ + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, text) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path_.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncFolderOf(path_);
}

// An entry that the desktop has switched off is off already, and stays as the user left it.
AutostartFile::Result AutostartFile::Remove() const {
    if (SwitchedOff())
        return Result::Missing;
    if (::unlink(path_.c_str()) != 0)
        return errno == ENOENT ? Result::Missing : Result::Failed;
    return SyncFolderOf(path_) ? Result::Ok : Result::Failed;
}
