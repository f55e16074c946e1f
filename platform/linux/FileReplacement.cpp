// The replacement of a whole file: the reader of the file, and a power cut at any moment, see
// either the old content or the new, never a mix or an empty file.
#include "platform/linux/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "platform/linux/WholeWrite.h"
#include "platform/linux/store/StoreFile.h"

namespace {

FileWriteResult ResultOf(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return FileWriteResult::NoAccess;
        case ENOSPC:
        case EDQUOT:
            return FileWriteResult::NoSpace;
        case ENOENT:
        case ENOTDIR:
            return FileWriteResult::NoFolder;
        case ETXTBSY:
            return FileWriteResult::InUse;
        default:
            return FileWriteResult::Failed;
    }
}

// The file that a write to `path` changes: the target of a symbolic link, as an editor saving
// through the link would change it.
std::string FileBehind(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// A name that no file has yet, beside `path` and hidden, created with 0666 less the umask.
int CreateBeside(const std::string& path, std::string& temporary) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + "." + name + "." + std::to_string(entropy() % 1'000'000) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

FileWriteResult FileReplacement::WriteWholeFile(const std::string& requested,
                                                const std::string& content) {
    const std::string path = FileBehind(requested);
    std::string temporary;
    const int fd = CreateBeside(path, temporary);
    if (fd < 0)
        return ResultOf(errno);
    struct stat old {};
    const bool kept = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    bool written = WriteAll(fd, content) && (!kept || ::fchmod(fd, old.st_mode & 07777) == 0) &&
                   ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return ResultOf(error);
    }
    // Until its folder is synced, the new name may vanish in a power cut; the content is there.
    SyncFolderOf(path);
    return FileWriteResult::Written;
}
