// Files that the user chose: a whole file written so that a failure leaves the old one intact.
#pragma once

#include <string>

// How a write went; the kinds of failure that the user can do something about have their own.
enum class FileWriteResult {
    Written,
    NoAccess,  // no right to write there, or a read-only file or disk
    InUse,     // another program has the file open and locked
    NoSpace,   // the disk or the user's quota is full
    NoFolder,  // the folder does not exist
    Failed,    // any other reason
};

class FileApi {
  public:
    virtual ~FileApi() = default;

    // Replaces the file at `path` by `content`, or creates it: the content goes to a new file
    // beside it, reaches the disk, and only then takes the old one's place. Whatever fails on
    // the way, the old file stays as it was and nothing else is left behind.
    virtual FileWriteResult WriteWholeFile(const std::string& path, const std::string& content) = 0;
};

// The files of the system this program runs on; each backend library defines it.
FileApi& PlatformFiles();
