// What a disk's write cache could still lose: the bytes and names changed since their last sync,
// kept so that a power cut can take them back.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A folder of the backing tree, held open so that it is found again wherever it has moved.
struct Folder {
    explicit Folder(int fd);
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    int fd;
    ino_t inode;
};

class DiskCache {
  public:
    // `stash` is an empty folder on the backing tree's file system, outside the tree, where
    // removed names wait until their removal is durable.
    explicit DiskCache(std::filesystem::path stash);
    ~DiskCache();
    DiskCache(const DiskCache&) = delete;
    DiskCache& operator=(const DiskCache&) = delete;

    // Called before the file open as `fd` changes: bytes [from, to) are written over, or its
    // size becomes `newSize`. Returns 0 or a negative errno.
    int BeforeWrite(int fd, off_t from, off_t to);
    int BeforeResize(int fd, off_t newSize);
    // The file's data and size are durable.
    int Synced(int fd);

    // Name changes, made through these so that they can be taken back.
    int Create(const std::shared_ptr<Folder>& folder, const std::string& name);  // after creating
    int Unlink(const std::shared_ptr<Folder>& folder, const std::string& name);
    int RemoveFolder(const std::shared_ptr<Folder>& folder, const std::string& name);
    int Rename(const std::shared_ptr<Folder>& from, const std::string& fromName,
               const std::shared_ptr<Folder>& to, const std::string& toName);
    // The folder's names are durable.
    void FolderSynced(int fd);

    // The power cut: takes back every volatile change, newest first. Returns how many changes
    // could not be taken back (each is reported on standard error). Without a cut, everything
    // is durable: the cache is written out, as a clean unmount writes it.
    int Cut();

    std::size_t VolatileFiles() const { return files_.size(); }
    std::size_t VolatileNames() const { return names_.size(); }

  private:
    static constexpr off_t kBlock = 4096;

    // A file changed since its last sync: its durable size, and the durable content of every
    // block changed since (the rest of the file is still as durable).
    struct VolatileFile {
        int fd;
        off_t durableSize;
        std::map<off_t, std::string> durableBlocks;
    };

    // One name change not yet durable; durable once every folder it touched is synced.
    struct NameChange {
        enum Kind { Created, Removed, Renamed } kind;
        std::shared_ptr<Folder> folder;
        std::string name;
        std::shared_ptr<Folder> toFolder;  // Renamed
        std::string toName;                // Renamed
        std::string stashed;               // Removed: its name in the stash
        std::set<ino_t> unsynced;
    };

    int Keep(VolatileFile& file, off_t from, off_t to);
    VolatileFile* FileOf(int fd, int& error);
    std::string StashName();
    int Stash(const std::shared_ptr<Folder>& folder, const std::string& name);
    int TakeBack(const NameChange& change);

    std::filesystem::path stash_;
    int stashFd_;
    unsigned long long stashed_ = 0;
    std::map<ino_t, VolatileFile> files_;
    std::vector<NameChange> names_;
};
