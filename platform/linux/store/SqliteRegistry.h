// The registry interface over one SQLite database file: the store of the Linux build.
//
// One table, reg(key, name, type, data). `key` is the key's full path from its root, spelled as
// it was created ("HKEY_LOCAL_MACHINE\Software\Sekundar"); `name` is the value's name. A key
// itself is a row whose name is NULL; a value is a row with a name ("" is the default value).
// Both columns compare without regard to ASCII letter case, as the registry's names do. `type`
// is the registry's type number and `data` the value's bytes as the registry interface hands
// them over, except that a REG_SZ whose bytes are well-formed UTF-16LE text with one terminator
// is kept as UTF-8 TEXT without the terminator, so that the database reads plainly; any other
// REG_SZ stays the bytes it was given.
//
// The database and its folder are made on the first write that needs them; reads of a store
// that does not exist find nothing, as in an empty registry. Every change is one transaction
// that has reached the disk when the call returns (WAL, synchronous=FULL). A store that cannot
// be written refuses writes as a read-only key does (AccessDenied) and keeps what it holds; one
// that cannot be read at all refuses every open. A store deleted or renamed while open is made
// again at its path by the next operation that writes.
//
// A value written while another process holds the database is kept in memory after a short
// wait, read back from there, and written with the next write that gets through (or when the
// store is closed); such writes succeed while the database has been held for less than the
// grace time, and fail after it, the value still kept.
//
// A store made for reading only never writes: it opens keys with read rights alone, creates no
// file, never moves a file aside, and reads the latest committed values whether or not another
// process has the database open, without changing the database or its log (see ConnectToRead).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/RegistryApi.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteRegistry : public RegistryApi {
  public:
    // How long an operation waits for another process that holds the database: short, since the
    // store works on the program's only thread.
    static constexpr int kDefaultBusyTimeoutMs = 50;
    // How long writes may wait in memory for a held database before they fail.
    static constexpr int kDefaultHeldGraceMs = 10000;

    explicit SqliteRegistry(std::string databasePath, int busyTimeoutMs = kDefaultBusyTimeoutMs,
                            int heldGraceMs = kDefaultHeldGraceMs);
    // A store for reading only. Its reads may wait longer for a process that holds the
    // database: a reader has nothing else to do.
    struct ReadOnly {};
    static constexpr int kReadingBusyTimeoutMs = 2000;
    SqliteRegistry(std::string databasePath, ReadOnly, int busyTimeoutMs = kReadingBusyTimeoutMs);
    // Closes the store.
    ~SqliteRegistry() override;
    SqliteRegistry(const SqliteRegistry&) = delete;
    SqliteRegistry& operator=(const SqliteRegistry&) = delete;

    reg::Status OpenKey(RegKey parent, const std::string& subKey, reg::Access access,
                        RegKey& out) override;
    reg::Status CreateKey(RegKey parent, const std::string& subKey, reg::Access access,
                          RegKey& out) override;
    reg::Status QueryValue(RegKey key, const std::string& name, reg::ValueType& type,
                           std::vector<std::uint8_t>* data, std::size_t capacity) override;
    reg::Status SetValue(RegKey key, const std::string& name, reg::ValueType type,
                         const std::vector<std::uint8_t>& data) override;
    reg::Status DeleteValue(RegKey key, const std::string& name) override;
    reg::Status EnumValueNames(RegKey key, std::vector<std::string>& names) override;
    reg::Status FlushKey(RegKey key) override;
    void CloseKey(RegKey key) override;

    // An open key (or a root) as this store knows it: its full path and the rights it was
    // opened with. Nothing for a handle that is not open.
    struct KeyInfo {
        std::string path;
        reg::Access access = reg::Access::ReadOnly;
    };
    std::optional<KeyInfo> Key(RegKey key) const;

    // A file at the store's path that is not a database, or whose table `reg` has another
    // shape, is renamed to "<path>.not-a-database-<YYYYmmdd-HHMMSS>" when the store first opens
    // it, and a new store is made; the handler hears the two paths.
    using MovedAsideHandler =
        std::function<void(const std::string& path, const std::string& aside)>;
    void OnMovedAside(MovedAsideHandler handler);

    // Writes the values kept in memory, if the database lets it, and closes the database, which
    // folds its log into the file; the next operation opens it again.
    void Close();

  private:
    enum class Need { Read, Write };
    reg::Status Connect(Need need);
    reg::Status ConnectToRead();
    int OpenConnection(int flags, const std::string& name);
    int Configure();
    bool HasMoved() const;
    bool MoveAside();
    int OpenCopy();
    void Disconnect();
    reg::Status KeyRowStatus(const std::string& path, std::string* storedPath);
    reg::Status Begin(bool* held = nullptr);
    reg::Status Commit();
    void Rollback();
    reg::Status ChangeInKey(const std::string& path, const std::function<reg::Status()>& change,
                            bool* held = nullptr);
    reg::Status Upsert(const std::string& path, const std::string& name, reg::ValueType type,
                       const std::vector<std::uint8_t>& data);
    reg::Status WriteKept();
    reg::Status Keep(const std::string& path, const std::string& name, reg::ValueType type,
                     const std::vector<std::uint8_t>& data);
    RegKey NewHandle(std::string path, reg::Access access);

    // The statements of every read and write, each prepared on its first use and kept until
    // the connection closes.
    enum class Sql { FindKey, FindValue, Begin, Commit, Rollback, Upsert, Count };
    // The statement with the result of its preparing.
    std::pair<sqlite3_stmt*, int> Prepared(Sql sql);

    // A value whose write found the database held, by key path and name in lower case.
    struct KeptValue {
        std::string path;
        std::string name;
        reg::ValueType type = reg::ValueType::None;
        std::vector<std::uint8_t> data;
    };
    using KeptName = std::pair<std::string, std::string>;
    static KeptName KeptNameOf(const std::string& path, const std::string& name);

    std::string path_;
    int busyTimeoutMs_;
    std::chrono::milliseconds heldGrace_;
    std::map<KeptName, KeptValue> kept_;
    std::optional<std::chrono::steady_clock::time_point> heldSince_;
    sqlite3* db_ = nullptr;
    std::array<sqlite3_stmt*, static_cast<std::size_t>(Sql::Count)> prepared_{};
    bool readOnly_ = false;
    bool writable_ = false;
    bool hasTable_ = false;
    std::map<RegKey, KeyInfo> handles_;
    MovedAsideHandler movedAside_;
    std::string copyFolder_;  // the private copy being read, if any
    RegKey nextHandle_ = 0x100;
};
