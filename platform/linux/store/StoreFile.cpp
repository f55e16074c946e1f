// The store's file on disk: its folders, whether it is a database, its URI.
#include "platform/linux/store/StoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool MakeFoldersFor(const std::string& file) {
    for (std::size_t slash = file.find('/', 1); slash != std::string::npos;
         slash = file.find('/', slash + 1)) {
        const std::string folder = file.substr(0, slash);
        // A folder that cannot be synced costs only durability in a power cut, as the database
        // engine treats a sync of its own folder.
        if (::mkdir(folder.c_str(), 0700) == 0)
            SyncFolderOf(folder);
        else if (errno != EEXIST)
            return false;
    }
    return true;
}

bool SyncFolderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool LooksLikeADatabase(const std::string& path) {
    static const char kMagic[] = "SQLite format 3";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    char head[sizeof kMagic] = {};
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    return got <= 0 || (got == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0);
}

bool KeepsWriteAheadLog(const std::string& path) {
    // The header's file format versions for writing and reading, at bytes 18 and 19: 2 is WAL.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    unsigned char versions[2] = {};
    const ssize_t got = ::pread(fd, versions, sizeof versions, 18);
    ::close(fd);
    return got == sizeof versions && (versions[0] == 2 || versions[1] == 2);
}

std::string FileUri(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '.' ||
                           c == '_' || c == '~';
        if (plain) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xF];
        }
    }
    return uri;
}
