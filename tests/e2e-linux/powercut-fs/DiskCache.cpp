// What a disk's write cache could still lose: the bytes and names changed since their last sync,
// kept so that a power cut can take them back.
#include "DiskCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

ino_t InodeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_ino : 0;
}

int ReadFully(int fd, char* data, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, data, size, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got < 0 ? -errno : -EIO;
        data += got;
        size -= static_cast<std::size_t>(got);
        at += got;
    }
    return 0;
}

bool WriteFully(int fd, const std::string& data, off_t at) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t put =
            ::pwrite(fd, data.data() + done, data.size() - done, at + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool IsEmptyFolder(int folder, const std::string& name) {
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR* listing = ::fdopendir(fd);
    if (listing == nullptr) {
        ::close(fd);
        return false;
    }
    bool empty = true;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            empty = false;
    }
    ::closedir(listing);
    return empty;
}

}  // namespace

Folder::Folder(int fd) : fd(fd), inode(InodeOf(fd)) {}

Folder::~Folder() {
    ::close(fd);
}

DiskCache::DiskCache(std::filesystem::path stash)
    : stash_(std::move(stash)),
      stashFd_(::open(stash_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

DiskCache::~DiskCache() {
    for (auto& [inode, file] : files_)
        ::close(file.fd);
    ::close(stashFd_);
    std::error_code ignored;
    std::filesystem::remove_all(stash_, ignored);
}

DiskCache::VolatileFile* DiskCache::FileOf(int fd, int& error) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = -errno;
        return nullptr;
    }
    if (const auto known = files_.find(info.st_ino); known != files_.end())
        return &known->second;
    // The file system's own descriptor, which can read what is about to be written over
    // whatever the caller opened the file for, and outlives the caller's.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const int own = ::open(self.c_str(), O_RDWR | O_CLOEXEC);
    if (own < 0) {
        error = -errno;
        return nullptr;
    }
    return &files_.emplace(info.st_ino, VolatileFile{own, info.st_size, {}}).first->second;
}

// Keeps the durable content of the blocks that [from, to) touches, unless kept already: a block
// not kept has not changed since the last sync.
int DiskCache::Keep(VolatileFile& file, off_t from, off_t to) {
    to = std::min(to, file.durableSize);
    for (off_t block = from / kBlock * kBlock; block < to; block += kBlock) {
        if (file.durableBlocks.count(block) != 0)
            continue;
        std::string content(static_cast<std::size_t>(std::min(kBlock, file.durableSize - block)),
                            '\0');
        if (const int error = ReadFully(file.fd, content.data(), content.size(), block))
            return error;
        file.durableBlocks.emplace(block, std::move(content));
    }
    return 0;
}

int DiskCache::BeforeWrite(int fd, off_t from, off_t to) {
    int error = 0;
    VolatileFile* file = FileOf(fd, error);
    return file == nullptr ? error : Keep(*file, from, to);
}

int DiskCache::BeforeResize(int fd, off_t newSize) {
    int error = 0;
    VolatileFile* file = FileOf(fd, error);
    if (file == nullptr)
        return error;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return -errno;
    return newSize < info.st_size ? Keep(*file, newSize, info.st_size) : 0;
}

int DiskCache::Synced(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return -errno;
    if (const auto known = files_.find(info.st_ino); known != files_.end()) {
        ::close(known->second.fd);
        files_.erase(known);
    }
    return 0;
}

std::string DiskCache::StashName() {
    return std::to_string(++stashed_);
}

int DiskCache::Create(const std::shared_ptr<Folder>& folder, const std::string& name) {
    names_.push_back({NameChange::Created, folder, name, nullptr, {}, {}, {folder->inode}});
    return 0;
}

// Removing a name moves what it names into the stash, from where a power cut brings it back.
int DiskCache::Stash(const std::shared_ptr<Folder>& folder, const std::string& name) {
    const std::string stashed = StashName();
    if (::renameat(folder->fd, name.c_str(), stashFd_, stashed.c_str()) != 0)
        return -errno;
    names_.push_back({NameChange::Removed, folder, name, nullptr, {}, stashed, {folder->inode}});
    return 0;
}

int DiskCache::Unlink(const std::shared_ptr<Folder>& folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder->fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return -errno;
    return S_ISDIR(info.st_mode) ? -EISDIR : Stash(folder, name);
}

int DiskCache::RemoveFolder(const std::shared_ptr<Folder>& folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder->fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return -errno;
    if (!S_ISDIR(info.st_mode))
        return -ENOTDIR;
    return IsEmptyFolder(folder->fd, name) ? Stash(folder, name) : -ENOTEMPTY;
}

// A name that the rename replaces is removed first, as unlink or rmdir would remove it, so that
// a power cut brings it back.
int DiskCache::Rename(const std::shared_ptr<Folder>& from, const std::string& fromName,
                      const std::shared_ptr<Folder>& to, const std::string& toName) {
    struct stat source {};
    struct stat target {};
    if (::fstatat(from->fd, fromName.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0)
        return -errno;
    const bool replaces = ::fstatat(to->fd, toName.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0;
    if (!replaces && errno != ENOENT)
        return -errno;
    if (replaces) {
        if (source.st_ino == target.st_ino)
            return 0;
        if (S_ISDIR(source.st_mode) != S_ISDIR(target.st_mode))
            return S_ISDIR(target.st_mode) ? -EISDIR : -ENOTDIR;
        if (const int removed =
                S_ISDIR(target.st_mode) ? RemoveFolder(to, toName) : Unlink(to, toName))
            return removed;
    }
    if (::renameat(from->fd, fromName.c_str(), to->fd, toName.c_str()) != 0) {
        const int error = -errno;
        if (replaces) {
            TakeBack(names_.back());
            names_.pop_back();
        }
        return error;
    }
    names_.push_back(
        {NameChange::Renamed, from, fromName, to, toName, {}, {from->inode, to->inode}});
    return 0;
}

void DiskCache::FolderSynced(int fd) {
    const ino_t folder = InodeOf(fd);
    std::erase_if(names_, [&](NameChange& change) {
        change.unsynced.erase(folder);
        if (!change.unsynced.empty())
            return false;
        if (change.kind == NameChange::Removed) {
            std::error_code ignored;
            std::filesystem::remove_all(stash_ / change.stashed, ignored);
        }
        return true;
    });
}

int DiskCache::TakeBack(const NameChange& change) {
    int result = 0;
    switch (change.kind) {
        case NameChange::Created:
            // Into the stash, which goes with everything in it.
            result =
                ::renameat(change.folder->fd, change.name.c_str(), stashFd_, StashName().c_str());
            break;
        case NameChange::Removed:
            result = ::renameat(stashFd_, change.stashed.c_str(), change.folder->fd,
                                change.name.c_str());
            break;
        case NameChange::Renamed:
            result = ::renameat(change.toFolder->fd, change.toName.c_str(), change.folder->fd,
                                change.name.c_str());
            break;
    }
    if (result != 0) {
        std::fprintf(stderr, "powercut-fs: cannot take back a change of '%s': %s\n",
                     change.name.c_str(), std::strerror(errno));
        return 1;
    }
    return 0;
}

int DiskCache::Cut() {
    int failures = 0;
    for (auto& [inode, file] : files_) {
        bool restored = ::ftruncate(file.fd, file.durableSize) == 0;
        for (const auto& [at, content] : file.durableBlocks)
            restored = WriteFully(file.fd, content, at) && restored;
        if (!restored) {
            std::fprintf(stderr, "powercut-fs: cannot take back the writes to inode %lu: %s\n",
                         static_cast<unsigned long>(inode), std::strerror(errno));
            ++failures;
        }
        ::close(file.fd);
    }
    files_.clear();
    for (auto change = names_.rbegin(); change != names_.rend(); ++change)
        failures += TakeBack(*change);
    names_.clear();
    return failures;
}
