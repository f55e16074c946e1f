// The store's file on disk: its folders, whether it is a database, its URI.
#pragma once

#include <string>

// Makes the folders that lead to `file`, each new one for its owner only, and durable.
bool MakeFoldersFor(const std::string& file);
// Makes the names in the folder of `file` durable: until its folder is synced, a new file or
// folder may vanish in a power cut with all that was synced inside it, and a rename or removal
// may be undone.
bool SyncFolderOf(const std::string& file);
// Whether the file starts as a database does, or is empty, which is a database too. A file that
// cannot be read is left to the database engine to refuse.
bool LooksLikeADatabase(const std::string& path);
// Whether the database's header says that it keeps a write-ahead log.
bool KeepsWriteAheadLog(const std::string& path);
// A file: URI for a path, every byte outside the unreserved set escaped.
std::string FileUri(const std::string& path);
