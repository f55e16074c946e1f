// The SQLite store: keys and typed values in one table, every change one durable transaction.
#include "platform/linux/store/SqliteRegistry.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/linux/store/RegistryText.h"
#include "platform/linux/store/SignalCleanup.h"
#include "platform/linux/store/SqliteStatement.h"
#include "platform/linux/store/StoreFile.h"

namespace {

const std::string kCurrentUser = "HKEY_CURRENT_USER";
const std::string kLocalMachine = "HKEY_LOCAL_MACHINE";

bool IsRoot(const std::string& path) {
    return path == kCurrentUser || path == kLocalMachine;
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : path) {
        if (c != '\\') {
            part += c;
        } else if (!part.empty()) {
            parts.push_back(part);
            part.clear();
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

std::string Join(const std::string& base, const std::string& subKey) {
    std::string path = base;
    for (const auto& part : SplitPath(subKey))
        path += "\\" + part;
    return path;
}

// The type column keeps the numbers that the first databases were written with, so that they
// still read; a number of no type that the program writes reads as Other.
struct StoredType {
    reg::ValueType type;
    std::int64_t stored;
};
constexpr StoredType kStoredTypes[] = {
    {reg::ValueType::None, 0},   {reg::ValueType::String, 1}, {reg::ValueType::ExpandString, 2},
    {reg::ValueType::Binary, 3}, {reg::ValueType::Dword, 4},  {reg::ValueType::MultiString, 7},
    {reg::ValueType::Qword, 11},
};

std::optional<std::int64_t> StoredNumberOf(reg::ValueType type) {
    for (const auto& entry : kStoredTypes) {
        if (entry.type == type)
            return entry.stored;
    }
    return std::nullopt;
}

reg::ValueType ValueTypeOf(std::int64_t stored) {
    for (const auto& entry : kStoredTypes) {
        if (entry.stored == stored)
            return entry.type;
    }
    return reg::ValueType::Other;
}

// What the registry says when the database refuses: a store that cannot be read or written is
// a key the user has no rights to; anything else (a full disk, another process holding the
// database too long) is a plain failure.
reg::Status StatusOf(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return reg::Status::Ok;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return reg::Status::AccessDenied;
        default:
            return reg::Status::Failed;
    }
}

// Another connection holds the database.
bool IsHeld(int rc) {
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}

// The name of the store's private copy in its folder.
const std::string kCopyName = "registry.sqlite3";

// What Configure says of a database whose table `reg` is not the store's.
constexpr int kForeignTable = -1;

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The kept statements, in the order of SqliteRegistry::Sql.
const char* const kSql[] = {
    "SELECT key FROM reg WHERE key = ?1 AND name IS NULL",
    "SELECT type, data FROM reg WHERE key = ?1 AND name = ?2",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "INSERT INTO reg(key, name, type, data) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key, name) DO UPDATE SET type = excluded.type, data = excluded.data",
};

}  // namespace

SqliteRegistry::SqliteRegistry(std::string databasePath, int busyTimeoutMs, int heldGraceMs)
    : path_(std::move(databasePath)), busyTimeoutMs_(busyTimeoutMs), heldGrace_(heldGraceMs) {}

SqliteRegistry::SqliteRegistry(std::string databasePath, ReadOnly, int busyTimeoutMs)
    : SqliteRegistry(std::move(databasePath), busyTimeoutMs) {
    readOnly_ = true;
}

SqliteRegistry::~SqliteRegistry() {
    Close();
}

void SqliteRegistry::OnMovedAside(MovedAsideHandler handler) {
    movedAside_ = std::move(handler);
}

void SqliteRegistry::Close() {
    if (!kept_.empty() && Connect(Need::Write) == reg::Status::Ok)
        WriteKept();
    Disconnect();
}

SqliteRegistry::KeptName SqliteRegistry::KeptNameOf(const std::string& path,
                                                    const std::string& name) {
    return {Lower(path), Lower(name)};
}

std::optional<SqliteRegistry::KeyInfo> SqliteRegistry::Key(RegKey key) const {
    if (key == reg::RootKeyOf(reg::Root::CurrentUser))
        return KeyInfo{kCurrentUser, reg::Access::Full};
    if (key == reg::RootKeyOf(reg::Root::LocalMachine))
        return KeyInfo{kLocalMachine, reg::Access::Full};
    const auto found = handles_.find(key);
    if (found == handles_.end())
        return std::nullopt;
    return found->second;
}

RegKey SqliteRegistry::NewHandle(std::string path, reg::Access access) {
    const RegKey key = nextHandle_++;
    handles_[key] = KeyInfo{std::move(path), access};
    return key;
}

std::pair<sqlite3_stmt*, int> SqliteRegistry::Prepared(Sql sql) {
    static_assert(std::size(kSql) == static_cast<std::size_t>(Sql::Count));
    sqlite3_stmt*& kept = prepared_[static_cast<std::size_t>(sql)];
    int rc = SQLITE_OK;
    if (kept == nullptr)
        rc = sqlite3_prepare_v2(db_, kSql[static_cast<std::size_t>(sql)], -1, &kept, nullptr);
    return {kept, rc};
}

int SqliteRegistry::OpenConnection(int flags, const std::string& name) {
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK)
        Disconnect();
    return rc;
}

// Settings that hold for this connection only, the table when the store can take it, and a
// first read that proves the file is a database this connection can read.
int SqliteRegistry::Configure() {
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    writable_ = sqlite3_db_readonly(db_, "main") == 0;
    // The first read proves that the file is a database this connection can read; nothing is
    // changed before it has also shown that a table `reg` in it is the store's own.
    SqliteStatement columns(db_, "SELECT name FROM pragma_table_info('reg') ORDER BY cid");
    std::string shape;
    int rc = SQLITE_OK;
    while ((rc = columns.Step()) == SQLITE_ROW)
        shape += Lower(columns.ColumnText(0)) + ",";
    if (rc != SQLITE_DONE)
        return rc;
    if (!shape.empty() && shape != "key,name,type,data,")
        return kForeignTable;
    hasTable_ = !shape.empty();
    if (writable_) {
        // A file system without shared memory keeps the rollback journal, durable all the same.
        for (const char* sql :
             {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
              "CREATE TABLE IF NOT EXISTS reg(key TEXT NOT NULL COLLATE NOCASE, name TEXT COLLATE "
              "NOCASE, type INTEGER, data BLOB, UNIQUE(key, name))",
              "CREATE UNIQUE INDEX IF NOT EXISTS reg_keys ON reg(key) WHERE name IS NULL"}) {
            if (rc = Execute(db_, sql); rc != SQLITE_OK)
                return rc;
        }
        hasTable_ = true;
    }
    return SQLITE_OK;
}

// Puts a file that is no store of ours aside under a name that says so, with the time, its log
// and index with it, so that a new store can take its place; the file itself stays as it was.
bool SqliteRegistry::MoveAside() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = {};
    if (::localtime_r(&now, &local) == nullptr ||
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local) == 0)
        return false;
    const std::string base = path_ + ".not-a-database-" + stamp;
    std::string aside = base;
    struct stat info {};
    for (int n = 2; ::lstat(aside.c_str(), &info) == 0; ++n)
        aside = base + "-" + std::to_string(n);
    if (::rename(path_.c_str(), aside.c_str()) != 0)
        return false;
    for (const char* suffix : {"-wal", "-shm"})
        ::rename((path_ + suffix).c_str(), (aside + suffix).c_str());
    if (movedAside_)
        movedAside_(path_, aside);
    return true;
}

bool SqliteRegistry::HasMoved() const {
    int moved = 0;
    return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           moved != 0;
}

// A copy of the store and its log in a private folder, opened so that the log is read.
int SqliteRegistry::OpenCopy() {
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = std::string(temporary != nullptr && *temporary != 0 ? temporary : "/tmp") +
                         "/sekundar-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr)
        return SQLITE_CANTOPEN;
    copyFolder_ = folder;
    // A command whose output pipe closes, or that is interrupted, must not leave it behind.
    RemoveOnSignal(folder, kCopyName);
    const std::string copy = folder + "/" + kCopyName;
    std::error_code error;
    for (const char* suffix : {"", "-wal"}) {
        if (!std::filesystem::copy_file(path_ + suffix, copy + suffix, error))
            return SQLITE_CANTOPEN;
    }
    return OpenConnection(SQLITE_OPEN_READWRITE, copy);
}

void SqliteRegistry::Disconnect() {
    for (sqlite3_stmt*& kept : prepared_) {
        sqlite3_finalize(kept);
        kept = nullptr;
    }
    if (db_ != nullptr)
        sqlite3_close_v2(db_);
    db_ = nullptr;
    if (!copyFolder_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(copyFolder_, error);
        ForgetOnSignal(copyFolder_);
        copyFolder_.clear();
    }
    writable_ = false;
    hasTable_ = false;
}

// Ok with a connection that can do what is needed. For reading, NotFound means there is no
// store yet: nothing is stored, and nothing is made just to look.
reg::Status SqliteRegistry::Connect(Need need) {
    if (readOnly_)
        return need == Need::Read ? ConnectToRead() : reg::Status::AccessDenied;
    // A store deleted or moved away while open is made again at its path, as the registry makes
    // a deleted key again: what is written after goes where the next start looks.
    if (db_ != nullptr && HasMoved())
        Disconnect();
    if (db_ != nullptr && (writable_ || need == Need::Read))
        return reg::Status::Ok;
    Disconnect();
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
        if (need == Need::Read)
            return errno == ENOENT || errno == ENOTDIR ? reg::Status::NotFound
                                                       : reg::Status::AccessDenied;
        if (!MakeFoldersFor(path_))
            return reg::Status::AccessDenied;
        // The store is the user's own, whatever the folder lets others see; its log and index
        // take the file's rights.
        if (const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            fd >= 0) {
            ::close(fd);
            SyncFolderOf(path_);  // a failure costs only durability, as in MakeFoldersFor
        }
    } else if (!LooksLikeADatabase(path_) && MoveAside()) {
        // Opened, it would lose a log lying beside it to the database engine.
        return Connect(need);
    }
    const int create = need == Need::Write ? SQLITE_OPEN_CREATE : 0;
    int rc = OpenConnection(SQLITE_OPEN_READWRITE | create, path_);
    if (rc == SQLITE_OK)
        rc = Configure();
    if (rc == SQLITE_OK)
        return need == Need::Write && !writable_ ? reg::Status::AccessDenied : reg::Status::Ok;
    Disconnect();
    // Another process holds the database: later, perhaps.
    if (IsHeld(rc))
        return reg::Status::Failed;
    // Something else stands where the store belongs: it goes aside, and the store starts anew.
    if ((rc == SQLITE_NOTADB || rc == kForeignTable) && MoveAside())
        return Connect(need);
    // A folder that cannot be written leaves no room for the write-ahead log's index, and a
    // normal connection cannot even read. Nobody can change the file then, so it can be read
    // as it stands; a log left beside it (by a crash) holds the latest values, which such a
    // read would miss, so then a private copy of the file and its log is read instead.
    struct stat log {};
    const bool withLog = ::stat((path_ + "-wal").c_str(), &log) == 0 && log.st_size > 0;
    rc = withLog ? OpenCopy()
                 : OpenConnection(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                  FileUri(path_) + "?immutable=1");
    if (rc == SQLITE_OK && Configure() == SQLITE_OK) {
        writable_ = false;
        return need == Need::Read ? reg::Status::Ok : reg::Status::AccessDenied;
    }
    Disconnect();
    return reg::Status::AccessDenied;
}

// A read-only connection that changes nothing on disk. A database with a write-ahead log is read
// through its log and index while both are there (the program has it open, or ended without
// folding the log in), with the locks that show only committed values; a read-only connection
// would make them when they are missing, and leave them behind. With no log the file alone holds
// every committed value, and nothing writes it until a log exists again, so it is read as it
// stands. A log without its index, or an index that cannot be used, is read from a private copy.
reg::Status SqliteRegistry::ConnectToRead() {
    if (db_ != nullptr)
        return reg::Status::Ok;
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? reg::Status::NotFound
                                                   : reg::Status::AccessDenied;
    if (!LooksLikeADatabase(path_))
        return reg::Status::AccessDenied;
    struct stat log {};
    struct stat index {};
    const bool withLog = ::stat((path_ + "-wal").c_str(), &log) == 0;
    const bool withIndex = ::stat((path_ + "-shm").c_str(), &index) == 0;
    int rc = SQLITE_CANTOPEN;
    if (!KeepsWriteAheadLog(path_) || (withLog && withIndex))
        rc = OpenConnection(SQLITE_OPEN_READONLY, path_);
    else if (!withLog)
        rc =
            OpenConnection(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, FileUri(path_) + "?immutable=1");
    if (rc == SQLITE_OK && (rc = Configure()) == SQLITE_OK)
        return reg::Status::Ok;
    Disconnect();
    if (IsHeld(rc))
        return reg::Status::Failed;
    if (withLog && OpenCopy() == SQLITE_OK && Configure() == SQLITE_OK) {
        writable_ = false;
        return reg::Status::Ok;
    }
    Disconnect();
    return reg::Status::AccessDenied;
}

// Whether the key at `path` exists, and how the store spells it.
reg::Status SqliteRegistry::KeyRowStatus(const std::string& path, std::string* storedPath) {
    if (IsRoot(path)) {
        if (storedPath != nullptr)
            *storedPath = path;
        return reg::Status::Ok;
    }
    if (!hasTable_)
        return reg::Status::NotFound;
    SqliteStatement find(Prepared(Sql::FindKey));
    const int rc = find.Text(1, path).Step();
    if (rc == SQLITE_DONE)
        return reg::Status::NotFound;
    if (rc != SQLITE_ROW)
        return StatusOf(rc);
    if (storedPath != nullptr)
        *storedPath = find.ColumnText(0);
    return reg::Status::Ok;
}

reg::Status SqliteRegistry::Begin(bool* held) {
    const int rc = Execute(SqliteStatement(Prepared(Sql::Begin)));
    if (held != nullptr)
        *held = IsHeld(rc);
    return StatusOf(rc);
}

reg::Status SqliteRegistry::Commit() {
    const int rc = Execute(SqliteStatement(Prepared(Sql::Commit)));
    if (rc != SQLITE_OK)
        Rollback();
    return StatusOf(rc);
}

void SqliteRegistry::Rollback() {
    if (sqlite3_get_autocommit(db_) == 0)
        Execute(SqliteStatement(Prepared(Sql::Rollback)));
}

reg::Status SqliteRegistry::OpenKey(RegKey parent, const std::string& subKey, reg::Access access,
                                    RegKey& out) {
    const auto base = Key(parent);
    if (!base)
        return reg::Status::Failed;
    const std::string path = Join(base->path, subKey);
    const auto connected = Connect(Need::Read);
    if (connected == reg::Status::NotFound) {
        if (!IsRoot(base->path))
            return reg::Status::Failed;  // the store, and the parent with it, is gone
        if (!IsRoot(path))
            return reg::Status::NotFound;
        out = NewHandle(path, access);
        return reg::Status::Ok;
    }
    if (connected != reg::Status::Ok)
        return connected;
    if (const auto parentStatus = KeyRowStatus(base->path, nullptr);
        parentStatus != reg::Status::Ok)
        return parentStatus == reg::Status::NotFound ? reg::Status::Failed : parentStatus;
    std::string stored;
    if (const auto status = KeyRowStatus(path, &stored); status != reg::Status::Ok)
        return status;
    if (access == reg::Access::Full && Connect(Need::Write) != reg::Status::Ok)
        return reg::Status::AccessDenied;
    out = NewHandle(stored, access);
    return reg::Status::Ok;
}

reg::Status SqliteRegistry::CreateKey(RegKey parent, const std::string& subKey, reg::Access access,
                                      RegKey& out) {
    const auto base = Key(parent);
    if (!base)
        return reg::Status::Failed;
    if (const auto connected = Connect(Need::Write); connected != reg::Status::Ok)
        return connected;
    if (const auto begun = Begin(); begun != reg::Status::Ok)
        return begun;
    std::string stored;
    auto status = KeyRowStatus(base->path, &stored);
    if (status == reg::Status::NotFound)
        status = reg::Status::Failed;
    for (const auto& part : SplitPath(subKey)) {
        if (status != reg::Status::Ok)
            break;
        const std::string path = stored + "\\" + part;
        SqliteStatement insert(db_, "INSERT OR IGNORE INTO reg(key, name) VALUES(?1, NULL)");
        status = StatusOf(insert.Text(1, path).Step());
        if (status == reg::Status::Ok)
            status = KeyRowStatus(path, &stored);
    }
    if (status != reg::Status::Ok) {
        Rollback();
        return status;
    }
    if (const auto committed = Commit(); committed != reg::Status::Ok)
        return committed;
    out = NewHandle(stored, access);
    return reg::Status::Ok;
}

reg::Status SqliteRegistry::QueryValue(RegKey key, const std::string& name, reg::ValueType& type,
                                       std::vector<std::uint8_t>* data, std::size_t capacity) {
    const auto info = Key(key);
    if (!info)
        return reg::Status::Failed;
    const auto connected = Connect(Need::Read);
    if (connected == reg::Status::NotFound)
        return IsRoot(info->path) ? reg::Status::NotFound : reg::Status::Failed;
    if (connected != reg::Status::Ok)
        return connected;
    if (const auto keyStatus = KeyRowStatus(info->path, nullptr); keyStatus != reg::Status::Ok)
        return keyStatus == reg::Status::NotFound ? reg::Status::Failed : keyStatus;
    reg::ValueType storedType = reg::ValueType::None;
    std::vector<std::uint8_t> bytes;
    if (const auto kept = kept_.find(KeptNameOf(info->path, name)); kept != kept_.end()) {
        storedType = kept->second.type;
        bytes = kept->second.data;
    } else {
        if (!hasTable_)
            return reg::Status::NotFound;
        SqliteStatement find(Prepared(Sql::FindValue));
        const int rc = find.Text(1, info->path).Text(2, name).Step();
        if (rc == SQLITE_DONE)
            return reg::Status::NotFound;
        if (rc != SQLITE_ROW)
            return StatusOf(rc);
        storedType = ValueTypeOf(find.ColumnInt(0));
        bytes = find.ColumnType(1) == SQLITE_TEXT && storedType == reg::ValueType::String
                    ? RegStringData(find.ColumnText(1))
                    : find.ColumnBytes(1);
    }
    type = storedType;
    if (data == nullptr)
        return reg::Status::Ok;
    if (bytes.size() > capacity)
        return reg::Status::MoreData;
    *data = bytes;
    return reg::Status::Ok;
}

reg::Status SqliteRegistry::SetValue(RegKey key, const std::string& name, reg::ValueType type,
                                     const std::vector<std::uint8_t>& data) {
    const auto info = Key(key);
    if (!info)
        return reg::Status::Failed;
    if (info->access != reg::Access::Full)
        return reg::Status::AccessDenied;
    const auto storedType = StoredNumberOf(type);
    if (!storedType)
        return reg::Status::Failed;
    if (const auto connected = Connect(Need::Write); connected != reg::Status::Ok)
        return connected;
    bool held = false;
    const auto status = ChangeInKey(
        info->path, [&] { return Upsert(info->path, name, type, data); }, &held);
    return held ? Keep(info->path, name, type, data) : status;
}

reg::Status SqliteRegistry::Upsert(const std::string& path, const std::string& name,
                                   reg::ValueType type, const std::vector<std::uint8_t>& data) {
    SqliteStatement upsert(Prepared(Sql::Upsert));
    upsert.Text(1, path).Text(2, name).Int(3, *StoredNumberOf(type));
    const auto text = type == reg::ValueType::String ? RegStringText(data) : std::nullopt;
    if (text)
        upsert.Text(4, *text);
    else
        upsert.Blob(4, data);
    return StatusOf(upsert.Step());
}

// The database is held by another process: the value waits in memory for the next write that
// gets through, and the write counts as done while the wait is short.
reg::Status SqliteRegistry::Keep(const std::string& path, const std::string& name,
                                 reg::ValueType type, const std::vector<std::uint8_t>& data) {
    if (const auto keyStatus = KeyRowStatus(path, nullptr); keyStatus != reg::Status::Ok)
        return keyStatus == reg::Status::NotFound ? reg::Status::Failed : keyStatus;
    // A name keeps its first spelling, as in the table.
    const auto [kept, added] =
        kept_.try_emplace(KeptNameOf(path, name), KeptValue{path, name, type, data});
    kept->second.type = type;
    kept->second.data = data;
    const auto now = std::chrono::steady_clock::now();
    if (!heldSince_)
        heldSince_ = now;
    return now - *heldSince_ < heldGrace_ ? reg::Status::Ok : reg::Status::Failed;
}

// The kept values as one transaction of their own.
reg::Status SqliteRegistry::WriteKept() {
    return ChangeInKey(kLocalMachine, [] { return reg::Status::Ok; });
}

reg::Status SqliteRegistry::DeleteValue(RegKey key, const std::string& name) {
    const auto info = Key(key);
    if (!info)
        return reg::Status::Failed;
    if (info->access != reg::Access::Full)
        return reg::Status::AccessDenied;
    // Without a store there is nothing to delete, and no store is made for it.
    if (Connect(Need::Read) == reg::Status::NotFound)
        return IsRoot(info->path) ? reg::Status::NotFound : reg::Status::Failed;
    if (const auto connected = Connect(Need::Write); connected != reg::Status::Ok)
        return connected;
    return ChangeInKey(info->path, [&] {
        SqliteStatement remove(db_, "DELETE FROM reg WHERE key = ?1 AND name = ?2");
        const auto status = StatusOf(remove.Text(1, info->path).Text(2, name).Step());
        if (status == reg::Status::Ok && sqlite3_changes(db_) == 0)
            return reg::Status::NotFound;
        return status;
    });
}

// The table's names in the order they were first written, then those still waiting in memory.
reg::Status SqliteRegistry::EnumValueNames(RegKey key, std::vector<std::string>& names) {
    const auto info = Key(key);
    if (!info)
        return reg::Status::Failed;
    const auto connected = Connect(Need::Read);
    if (connected == reg::Status::NotFound) {
        names.clear();
        return IsRoot(info->path) ? reg::Status::Ok : reg::Status::Failed;
    }
    if (connected != reg::Status::Ok)
        return connected;
    if (const auto keyStatus = KeyRowStatus(info->path, nullptr); keyStatus != reg::Status::Ok)
        return keyStatus == reg::Status::NotFound ? reg::Status::Failed : keyStatus;
    std::vector<std::string> found;
    if (hasTable_) {
        SqliteStatement list(
            db_, "SELECT name FROM reg WHERE key = ?1 AND name IS NOT NULL ORDER BY rowid");
        list.Text(1, info->path);
        int rc = SQLITE_OK;
        while ((rc = list.Step()) == SQLITE_ROW)
            found.push_back(list.ColumnText(0));
        if (rc != SQLITE_DONE)
            return StatusOf(rc);
    }
    const std::string path = Lower(info->path);
    for (const auto& [id, value] : kept_) {
        if (id.first == path && std::none_of(found.begin(), found.end(), [&](const auto& name) {
                return Lower(name) == id.second;
            }))
            found.push_back(value.name);
    }
    names = std::move(found);
    return reg::Status::Ok;
}

// One change as one transaction, made only while the key is still there (a key deleted from
// outside fails the change, as the registry does). The values kept from writes that found the
// database held go first, each into its key if that is still there.
reg::Status SqliteRegistry::ChangeInKey(const std::string& path,
                                        const std::function<reg::Status()>& change, bool* held) {
    if (const auto begun = Begin(held); begun != reg::Status::Ok)
        return begun;
    auto status = reg::Status::Ok;
    for (const auto& [id, value] : kept_) {
        status = KeyRowStatus(value.path, nullptr);
        if (status == reg::Status::Ok)
            status = Upsert(value.path, value.name, value.type, value.data);
        if (status == reg::Status::NotFound)
            status = reg::Status::Ok;
        if (status != reg::Status::Ok)
            break;
    }
    if (status == reg::Status::Ok)
        status = KeyRowStatus(path, nullptr);
    if (status == reg::Status::NotFound)
        status = reg::Status::Failed;
    if (status == reg::Status::Ok)
        status = change();
    if (status != reg::Status::Ok) {
        Rollback();
        return status;
    }
    status = Commit();
    if (status == reg::Status::Ok) {
        kept_.clear();
        heldSince_.reset();
    }
    return status;
}

// Every change reached the disk when it was made.
reg::Status SqliteRegistry::FlushKey(RegKey key) {
    return Key(key) ? reg::Status::Ok : reg::Status::Failed;
}

void SqliteRegistry::CloseKey(RegKey key) {
    handles_.erase(key);
}
