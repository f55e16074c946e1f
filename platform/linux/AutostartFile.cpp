// The autostart desktop file: written to a temporary file, synced and renamed over the entry.
#include "platform/linux/AutostartFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "platform/linux/store/DesktopExec.h"

namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Makes `folder` and the folders that lead to it, each new one for its owner only.
bool MakeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The rename is on the disk only once the folder is.
bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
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
    bool inEntry = false;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.front() == '[') {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (inEntry && line.rfind("Exec=", 0) == 0) {
            auto parsed = ExecArguments(line.substr(5));
            if (!parsed || parsed->empty())
                return Result::Failed;
            arguments = std::move(*parsed);
            return Result::Ok;
        }
    }
    return Result::Failed;
}

bool AutostartFile::Write(const std::vector<std::string>& arguments) const {
    const auto exec = ExecValue(arguments);
    if (!exec)
        return false;
    const std::string text =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Sekundar\n"
        "Exec=" +
        *exec +
        "\n"
        "Terminal=false\n";
    const std::string folder = FolderOf(path_);
    if (!MakeFolders(folder))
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
    return SyncFolder(folder);
}

AutostartFile::Result AutostartFile::Remove() const {
    if (::unlink(path_.c_str()) != 0)
        return errno == ENOENT ? Result::Missing : Result::Failed;
    return SyncFolder(FolderOf(path_)) ? Result::Ok : Result::Failed;
}
