// A disk with a write cache that loses its power on command: a FUSE file system for power-cut
// tests.
//
// Usage: powercut-fs BACKING MOUNTPOINT
//
// Every operation goes through to the folder BACKING at once, so that the mount reads and
// writes as any file system does. Beside that the file system keeps what a disk with a write
// cache could still lose, and SIGUSR1 cuts the power (SIGUSR2: as the next fsync, fdatasync or
// folder sync comes, before it is done): every volatile change is taken back, newest first, so
// that BACKING then holds exactly what was durable, and every later operation fails with EIO,
// as on a disk that is gone, until the file system is unmounted. What counts as durable is the
// strictest that POSIX and Linux's fsync(2) promise:
//
//  - A file's data and its size are volatile until that file is fsynced or fdatasynced (both
//    make the data and the size durable); a sync of one file makes no other file's data durable.
//    All volatile writes are lost, none kept by chance.
//  - A name (create, mkdir, unlink, rmdir, rename) is volatile until the folder holding it is
//    fsynced; a rename between two folders, until both are. Syncing a file does not make its
//    name durable. A created file or folder whose name is lost at the cut vanishes with
//    everything in it, synced data too, as a crash leaves an inode that no folder names; a
//    removed one comes back with its durable data.
//  - Modes, owners and times are kept at once: they decide no byte of any file.
//  - A clean unmount (SIGTERM, SIGINT, fusermount3 -u, or the end of the process that started
//    the file system) makes everything durable, as unmounting a real disk writes out its cache.
//
// Removed names wait in a stash folder beside BACKING (on the same file system), which goes when
// the file system ends. Hard and symbolic links, RENAME_EXCHANGE and extended attributes are not
// offered. Prints "mounted" once mounted, "cut at the next sync" once SIGUSR2 has been taken and
// "cut: ..." once a cut is done, each on a line of its own.
#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "DiskCache.h"

namespace {

struct Disk {
    Disk(int root, std::filesystem::path stash) : root(root), cache(std::move(stash)) {}
    ~Disk() { ::close(root); }
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;
    int root;  // the backing folder
    DiskCache cache;
    std::mutex mutex;
    bool dead = false;
    bool cutAtSync = false;
    bool stopping = false;
};

Disk* disk = nullptr;

// Every operation runs alone (the cut waits for it), and none runs once the power is gone.
template <class Operation>
int Guarded(Operation operation) {
    std::lock_guard lock(disk->mutex);
    return disk->dead ? -EIO : operation();
}

// Takes back what was volatile and leaves the disk dead; the lock is held.
void CutNow() {
    if (!disk->dead) {
        const std::size_t files = disk->cache.VolatileFiles();
        const std::size_t names = disk->cache.VolatileNames();
        const int failed = disk->cache.Cut();
        disk->dead = true;
        std::printf("cut: %zu files and %zu names taken back, %d failed\n", files, names, failed);
    } else {
        std::printf("cut: the power is gone already\n");
    }
    std::fflush(stdout);
}

int Result(int result) {
    return result < 0 ? -errno : 0;
}

std::string Relative(const char* path) {
    return path[1] != '\0' ? std::string(path + 1) : std::string(".");
}

// The folder that holds `path`, and the name in it.
int Split(const char* path, std::shared_ptr<Folder>& folder, std::string& name) {
    const std::string relative = path + 1;
    const auto slash = relative.rfind('/');
    const std::string parent = slash == std::string::npos ? "." : relative.substr(0, slash);
    name = slash == std::string::npos ? relative : relative.substr(slash + 1);
    const int fd = ::openat(disk->root, parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    folder = std::make_shared<Folder>(fd);
    return 0;
}

// Runs `change` under the lock with the folder that holds `path` and the name in it.
template <class Change>
int OnName(const char* path, Change change) {
    return Guarded([&] {
        std::shared_ptr<Folder> folder;
        std::string name;
        if (const int error = Split(path, folder, name))
            return error;
        return change(folder, name);
    });
}

int Truncate(int fd, off_t size) {
    if (const int kept = disk->cache.BeforeResize(fd, size))
        return kept;
    return Result(::ftruncate(fd, size));
}

// Opens an existing file. The kernel has placed appending writes already; truncating on open is
// a resize like any other.
int OpenExisting(int folder, const std::string& name, fuse_file_info* fi) {
    const int fd = ::openat(folder, name.c_str(),
                            (fi->flags & ~(O_APPEND | O_TRUNC | O_CREAT | O_EXCL)) | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    if ((fi->flags & O_TRUNC) != 0) {
        if (const int truncated = Truncate(fd, 0)) {
            ::close(fd);
            return truncated;
        }
    }
    fi->fh = static_cast<std::uint64_t>(fd);
    return 0;
}

int FileOf(const fuse_file_info* fi) {
    return static_cast<int>(fi->fh);
}

DIR* ListingOf(const fuse_file_info* fi) {
    return reinterpret_cast<DIR*>(static_cast<std::uintptr_t>(fi->fh));
}

void* Init(fuse_conn_info*, fuse_config* config) {
    config->use_ino = 1;
    // Removed names go to the stash at once; open files are reached through their handles.
    config->hard_remove = 1;
    config->nullpath_ok = 1;
    // What the kernel caches of names and attributes would outlive a cut.
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    return nullptr;
}

int GetAttr(const char* path, struct stat* info, fuse_file_info* fi) {
    return Guarded([&] {
        return Result(fi != nullptr ? ::fstat(FileOf(fi), info)
                                    : ::fstatat(disk->root, Relative(path).c_str(), info,
                                                AT_SYMLINK_NOFOLLOW));
    });
}

int MakeFolder(const char* path, mode_t mode) {
    return OnName(path, [&](const std::shared_ptr<Folder>& folder, const std::string& name) {
        if (::mkdirat(folder->fd, name.c_str(), mode) != 0)
            return -errno;
        return disk->cache.Create(folder, name);
    });
}

int Unlink(const char* path) {
    return OnName(path, [](const std::shared_ptr<Folder>& folder, const std::string& name) {
        return disk->cache.Unlink(folder, name);
    });
}

int RemoveFolder(const char* path) {
    return OnName(path, [](const std::shared_ptr<Folder>& folder, const std::string& name) {
        return disk->cache.RemoveFolder(folder, name);
    });
}

int Rename(const char* from, const char* to, unsigned int flags) {
    return Guarded([&] {
        if ((flags & ~RENAME_NOREPLACE) != 0)
            return -EINVAL;
        std::shared_ptr<Folder> fromFolder, toFolder;
        std::string fromName, toName;
        if (const int error = Split(from, fromFolder, fromName))
            return error;
        if (const int error = Split(to, toFolder, toName))
            return error;
        struct stat target {};
        if ((flags & RENAME_NOREPLACE) != 0 &&
            ::fstatat(toFolder->fd, toName.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0)
            return -EEXIST;
        return disk->cache.Rename(fromFolder, fromName, toFolder, toName);
    });
}

int ChangeMode(const char* path, mode_t mode, fuse_file_info* fi) {
    return Guarded([&] {
        return Result(fi != nullptr ? ::fchmod(FileOf(fi), mode)
                                    : ::fchmodat(disk->root, Relative(path).c_str(), mode, 0));
    });
}

int ChangeOwner(const char* path, uid_t user, gid_t group, fuse_file_info* fi) {
    return Guarded([&] {
        return Result(fi != nullptr ? ::fchown(FileOf(fi), user, group)
                                    : ::fchownat(disk->root, Relative(path).c_str(), user, group,
                                                 AT_SYMLINK_NOFOLLOW));
    });
}

int ChangeTimes(const char* path, const struct timespec times[2], fuse_file_info* fi) {
    return Guarded([&] {
        return Result(fi != nullptr ? ::futimens(FileOf(fi), times)
                                    : ::utimensat(disk->root, Relative(path).c_str(), times,
                                                  AT_SYMLINK_NOFOLLOW));
    });
}

int Resize(const char* path, off_t size, fuse_file_info* fi) {
    return Guarded([&] {
        if (fi != nullptr)
            return Truncate(FileOf(fi), size);
        const int fd = ::openat(disk->root, Relative(path).c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return -errno;
        const int result = Truncate(fd, size);
        ::close(fd);
        return result;
    });
}

int Open(const char* path, fuse_file_info* fi) {
    return Guarded([&] { return OpenExisting(disk->root, Relative(path), fi); });
}

int Create(const char* path, mode_t mode, fuse_file_info* fi) {
    return OnName(path, [&](const std::shared_ptr<Folder>& folder, const std::string& name) {
        const int fd =
            ::openat(folder->fd, name.c_str(),
                     (fi->flags & ~(O_APPEND | O_TRUNC)) | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno != EEXIST || (fi->flags & O_EXCL) != 0)
                return -errno;
            return OpenExisting(folder->fd, name, fi);
        }
        fi->fh = static_cast<std::uint64_t>(fd);
        return disk->cache.Create(folder, name);
    });
}

int Read(const char*, char* data, size_t size, off_t at, fuse_file_info* fi) {
    return Guarded([&] {
        const ssize_t got = ::pread(FileOf(fi), data, size, at);
        return got < 0 ? -errno : static_cast<int>(got);
    });
}

int Write(const char*, const char* data, size_t size, off_t at, fuse_file_info* fi) {
    return Guarded([&] {
        if (const int kept = disk->cache.BeforeWrite(FileOf(fi), at, at + static_cast<off_t>(size)))
            return kept;
        const ssize_t put = ::pwrite(FileOf(fi), data, size, at);
        return put < 0 ? -errno : static_cast<int>(put);
    });
}

int StatFs(const char*, struct statvfs* info) {
    return Guarded([&] { return Result(::fstatvfs(disk->root, info)); });
}

// Handles are let go even after a cut: they hold nothing that the cut did not take back.
int Release(const char*, fuse_file_info* fi) {
    ::close(FileOf(fi));
    return 0;
}

// The durability is the model's: the backing folder's own disk is not asked to sync.
// The power may go just before a sync is done, when all it is to make durable has been written.
bool CutsAtSync() {
    if (!disk->cutAtSync)
        return false;
    CutNow();
    return true;
}

int Sync(const char*, int, fuse_file_info* fi) {
    return Guarded([&] { return CutsAtSync() ? -EIO : disk->cache.Synced(FileOf(fi)); });
}

int OpenFolder(const char* path, fuse_file_info* fi) {
    return Guarded([&] {
        const int fd =
            ::openat(disk->root, Relative(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return -errno;
        DIR* listing = ::fdopendir(fd);
        if (listing == nullptr) {
            ::close(fd);
            return -errno;
        }
        fi->fh = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(listing));
        return 0;
    });
}

int ReadFolder(const char*, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info* fi,
               fuse_readdir_flags) {
    return Guarded([&] {
        DIR* listing = ListingOf(fi);
        ::rewinddir(listing);
        while (const dirent* entry = ::readdir(listing)) {
            struct stat info {};
            info.st_ino = entry->d_ino;
            info.st_mode = DTTOIF(entry->d_type);
            if (fill(buffer, entry->d_name, &info, 0, static_cast<fuse_fill_dir_flags>(0)) != 0)
                break;
        }
        return 0;
    });
}

int ReleaseFolder(const char*, fuse_file_info* fi) {
    ::closedir(ListingOf(fi));
    return 0;
}

int SyncFolder(const char*, int, fuse_file_info* fi) {
    return Guarded([&] {
        if (CutsAtSync())
            return -EIO;
        disk->cache.FolderSynced(::dirfd(ListingOf(fi)));
        return 0;
    });
}

// Waits for SIGUSR1, which cuts the power, and SIGUSR2, which cuts it when the next sync comes,
// until the file system stops.
void CutOnSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR1);
    sigaddset(&signals, SIGUSR2);
    while (true) {
        int signal = 0;
        sigwait(&signals, &signal);
        std::lock_guard lock(disk->mutex);
        if (disk->stopping)
            return;
        if (signal == SIGUSR2 && !disk->dead) {
            disk->cutAtSync = true;
            std::printf("cut at the next sync\n");
            std::fflush(stdout);
        } else {
            CutNow();
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s BACKING MOUNTPOINT\n", argv[0]);
        return 2;
    }
    std::error_code error;
    const std::filesystem::path backing = std::filesystem::canonical(argv[1], error);
    const int root = error ? -1 : ::open(backing.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        std::fprintf(stderr, "powercut-fs: %s is no folder\n", argv[1]);
        return 1;
    }
    // Beside the backing folder, so that names move into it and back by rename.
    std::string stash = (backing.parent_path() / ".powercut-stash-XXXXXX").string();
    struct stat backingInfo {};
    struct stat stashInfo {};
    if (::mkdtemp(stash.data()) == nullptr || ::fstat(root, &backingInfo) != 0 ||
        ::stat(stash.c_str(), &stashInfo) != 0 || stashInfo.st_dev != backingInfo.st_dev) {
        std::fprintf(stderr, "powercut-fs: no stash folder beside %s\n", backing.c_str());
        return 1;
    }
    disk = new Disk(root, stash);

    // The signals that cut wait for the cutting thread, and only for it.
    sigset_t cut;
    sigemptyset(&cut);
    sigaddset(&cut, SIGUSR1);
    sigaddset(&cut, SIGUSR2);
    pthread_sigmask(SIG_BLOCK, &cut, nullptr);

    fuse_operations operations{};
    operations.init = Init;
    operations.getattr = GetAttr;
    operations.mkdir = MakeFolder;
    operations.unlink = Unlink;
    operations.rmdir = RemoveFolder;
    operations.rename = Rename;
    operations.chmod = ChangeMode;
    operations.chown = ChangeOwner;
    operations.utimens = ChangeTimes;
    operations.truncate = Resize;
    operations.open = Open;
    operations.create = Create;
    operations.read = Read;
    operations.write = Write;
    operations.statfs = StatFs;
    operations.release = Release;
    operations.fsync = Sync;
    operations.opendir = OpenFolder;
    operations.readdir = ReadFolder;
    operations.releasedir = ReleaseFolder;
    operations.fsyncdir = SyncFolder;

    char* fuseArgv[] = {argv[0], const_cast<char*>("-o"),
                        const_cast<char*>("default_permissions,fsname=powercut")};
    fuse_args args = FUSE_ARGS_INIT(3, fuseArgv);
    fuse* fs = fuse_new(&args, &operations, sizeof operations, nullptr);
    fuse_opt_free_args(&args);
    if (fs == nullptr || fuse_mount(fs, argv[2]) != 0) {
        std::fprintf(stderr, "powercut-fs: cannot mount %s\n", argv[2]);
        delete disk;
        return 1;
    }
    fuse_set_signal_handlers(fuse_get_session(fs));
    // A test that ends without unmounting leaves no mount behind.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The signals that stop the file system go to the thread that reads its requests, whose
    // read they break: the cutting thread is made with every signal blocked.
    sigset_t all;
    sigset_t loop;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &loop);
    std::thread cutter(CutOnSignal);
    pthread_sigmask(SIG_SETMASK, &loop, nullptr);
    std::printf("mounted\n");
    std::fflush(stdout);

    const int looped = fuse_loop(fs);

    fuse_remove_signal_handlers(fuse_get_session(fs));
    fuse_unmount(fs);
    {
        std::lock_guard lock(disk->mutex);
        disk->stopping = true;
    }
    pthread_kill(cutter.native_handle(), SIGUSR1);
    cutter.join();
    fuse_destroy(fs);
    delete disk;                // without a cut, what was volatile stays: the cache is written out
    return looped < 0 ? 1 : 0;  // ended by a signal, the loop gives its number
}
