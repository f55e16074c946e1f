// The SQLite store beyond the parity table: what it makes when, what the table holds, and what
// a store that cannot be read or written does.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

#include "platform/Registry.h"
#include "platform/headless/MemoryRegistry.h"
#include "platform/linux/store/SqliteRegistry.h"
#include "tests/linux-store/OtherUser.h"
#include "tests/linux-store/TempFolder.h"

namespace {

const std::string kProgramKey = "Software\\Sekundar";

// Rows of the table as text, one a line: key|name|type|typeof(data)|hex(data).
std::string TableRows(const std::string& file) {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT key, ifnull(name, 'NULL'), ifnull(type, 'NULL'), typeof(data), "
                           "hex(data) FROM reg ORDER BY rowid",
                           -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < 5; ++column) {
                rows += column == 0 ? "" : "|";
                rows += reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            }
            rows += "\n";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

std::string JournalMode(const std::string& file) {
    sqlite3* db = nullptr;
    std::string mode;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return mode;
}

class SqliteRegistryTest : public ::testing::Test {
  protected:
    TempFolder folder;
    std::string dataFolder = folder.path + "/share/sekundar";
    std::string file = dataFolder + "/registry.sqlite3";
};

TEST_F(SqliteRegistryTest, LookingAtAStoreThatIsNotThereMakesNothing) {
    SqliteRegistry store(file);
    RegKey key = 0;
    for (const reg::Access access : {reg::Access::ReadOnly, reg::Access::Full}) {
        EXPECT_EQ(store.OpenKey(reg::RootKeyOf(reg::Root::LocalMachine), kProgramKey, access, key),
                  reg::Status::NotFound);
    }
    reg::ValueType type = reg::ValueType::None;
    EXPECT_EQ(store.QueryValue(reg::RootKeyOf(reg::Root::LocalMachine), "Card", type, nullptr, 0),
              reg::Status::NotFound);
    EXPECT_EQ(store.DeleteValue(reg::RootKeyOf(reg::Root::LocalMachine), "Card"),
              reg::Status::NotFound);
    TRegistry registry(store);
    registry.RootKey = reg::Root::LocalMachine;
    EXPECT_FALSE(registry.KeyExists(kProgramKey));
    EXPECT_FALSE(registry.OpenKey(kProgramKey, false));
    EXPECT_FALSE(std::filesystem::exists(folder.path + "/share"));

    // The first key made makes the folder, for its owner only, and the database.
    EXPECT_TRUE(registry.OpenKey(kProgramKey, true));
    struct stat info {};
    ASSERT_EQ(::stat(dataFolder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_TRUE(registry.KeyExists("\\" + kProgramKey));
}

// Keys are rows without a name, in the spelling they were made with; a well-formed string is
// UTF-8 text, everything else the bytes as given.
TEST_F(SqliteRegistryTest, TheTableHoldsKeysAndTypedValuesReadablyAndDurably) {
    {
        SqliteRegistry store(file);
        TRegistry registry(store);
        registry.RootKey = reg::Root::LocalMachine;
        ASSERT_TRUE(registry.OpenKey(kProgramKey, true));
        registry.WriteBool("Card", true);
        registry.WriteFloat("InetTime", 1.5);
        registry.WriteString("Path", "\"/opt/Путь\" /hide");
        RegKey key = registry.CurrentKey();
        EXPECT_EQ(store.SetValue(key, "Odd", reg::ValueType::String, {'A', 0, 'B'}),
                  reg::Status::Ok);
        EXPECT_EQ(store.SetValue(key, "Unterminated", reg::ValueType::String, {'A', 0}),
                  reg::Status::Ok);
        EXPECT_EQ(store.SetValue(key, "LoneSurrogate", reg::ValueType::String, {0x00, 0xD8, 0, 0}),
                  reg::Status::Ok);
        EXPECT_EQ(
            store.SetValue(key, "InnerZero", reg::ValueType::String, {'A', 0, 0, 0, 'B', 0, 0, 0}),
            reg::Status::Ok);
        EXPECT_EQ(store.SetValue(key, "Empty", reg::ValueType::Binary, {}), reg::Status::Ok);
    }
    EXPECT_EQ(TableRows(file),
              "HKEY_LOCAL_MACHINE\\Software|NULL|NULL|null|\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|NULL|NULL|null|\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|Card|4|blob|01000000\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|InetTime|3|blob|000000000000F83F\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|Path|1|text|"
              "222F6F70742FD09FD183D182D18C22202F68696465\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|Odd|1|blob|410042\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|Unterminated|1|blob|4100\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|LoneSurrogate|1|blob|00D80000\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|InnerZero|1|blob|4100000042000000\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|Empty|3|blob|\n");
    EXPECT_EQ(JournalMode(file), "wal");

    // A new store on the file reads back every value as it was handed over.
    SqliteRegistry store(file);
    RegKey key = 0;
    ASSERT_EQ(store.OpenKey(reg::RootKeyOf(reg::Root::LocalMachine), kProgramKey,
                            reg::Access::ReadOnly, key),
              reg::Status::Ok);
    const auto read = [&](const std::string& name) {
        reg::ValueType type = reg::ValueType::None;
        std::vector<std::uint8_t> data;
        EXPECT_EQ(store.QueryValue(key, name, type, &data, 64), reg::Status::Ok) << name;
        return std::make_pair(type, data);
    };
    EXPECT_EQ(read("Path").second.size(), 2u * 18);
    EXPECT_EQ(read("Path").second[2 * 6], 0x1F);  // "П" is U+041F
    EXPECT_EQ(read("Path").second[2 * 6 + 1], 0x04);
    EXPECT_EQ(read("Odd"),
              std::make_pair(reg::ValueType::String, std::vector<std::uint8_t>{'A', 0, 'B'}));
    EXPECT_EQ(read("LoneSurrogate"),
              std::make_pair(reg::ValueType::String, std::vector<std::uint8_t>{0x00, 0xD8, 0, 0}));
    EXPECT_EQ(read("InnerZero").second, (std::vector<std::uint8_t>{'A', 0, 0, 0, 'B', 0, 0, 0}));
    EXPECT_EQ(read("Empty"), std::make_pair(reg::ValueType::Binary, std::vector<std::uint8_t>{}));
    store.CloseKey(key);
}

// The type column keeps the numbers that existing databases hold; a number of a type that the
// program never writes reads as another type, and that type cannot be written.
TEST_F(SqliteRegistryTest, TypesAreStoredAsTheNumbersThatExistingDatabasesHold) {
    const std::pair<reg::ValueType, int> kStored[] = {
        {reg::ValueType::None, 0},   {reg::ValueType::String, 1}, {reg::ValueType::ExpandString, 2},
        {reg::ValueType::Binary, 3}, {reg::ValueType::Dword, 4},  {reg::ValueType::MultiString, 7},
        {reg::ValueType::Qword, 11},
    };
    SqliteRegistry store(file);
    RegKey key = 0;
    ASSERT_EQ(store.CreateKey(reg::RootKeyOf(reg::Root::LocalMachine), kProgramKey,
                              reg::Access::Full, key),
              reg::Status::Ok);
    for (const auto& [type, number] : kStored) {
        const std::string name = "V" + std::to_string(number);
        ASSERT_EQ(store.SetValue(key, name, type, {1, 2}), reg::Status::Ok) << number;
        reg::ValueType read = reg::ValueType::Other;
        EXPECT_EQ(store.QueryValue(key, name, read, nullptr, 0), reg::Status::Ok);
        EXPECT_EQ(read, type) << number;
    }
    EXPECT_EQ(store.SetValue(key, "Foreign", reg::ValueType::Other, {1}), reg::Status::Failed);
    store.CloseKey(key);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO reg(key, name, type, data) VALUES("
                               "'HKEY_LOCAL_MACHINE\\Software\\Sekundar', 'Link', 6, x'01')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string rows = TableRows(file);
    for (const auto& [type, number] : kStored) {
        const std::string row = "HKEY_LOCAL_MACHINE\\Software\\Sekundar|V" +
                                std::to_string(number) + "|" + std::to_string(number) + "|";
        EXPECT_NE(rows.find(row), std::string::npos) << row;
    }
    SqliteRegistry again(file);
    ASSERT_EQ(again.OpenKey(reg::RootKeyOf(reg::Root::LocalMachine), kProgramKey,
                            reg::Access::ReadOnly, key),
              reg::Status::Ok);
    reg::ValueType read = reg::ValueType::None;
    EXPECT_EQ(again.QueryValue(key, "Link", read, nullptr, 0), reg::Status::Ok);
    EXPECT_EQ(read, reg::ValueType::Other);
    again.CloseKey(key);
}

TEST_F(SqliteRegistryTest, NamesMatchInAnyCaseAndKeepTheirFirstSpelling) {
    SqliteRegistry store(file);
    RegKey made = 0;
    RegKey sub = 0;
    ASSERT_EQ(store.CreateKey(reg::RootKeyOf(reg::Root::LocalMachine), kProgramKey,
                              reg::Access::Full, made),
              reg::Status::Ok);
    ASSERT_EQ(store.CreateKey(reg::RootKeyOf(reg::Root::LocalMachine), "SOFTWARE\\sekundar\\Sub",
                              reg::Access::Full, sub),
              reg::Status::Ok);
    EXPECT_EQ(store.Key(sub)->path, "HKEY_LOCAL_MACHINE\\Software\\Sekundar\\Sub");
    EXPECT_EQ(store.SetValue(made, "Card", reg::ValueType::Dword, {1, 0, 0, 0}), reg::Status::Ok);
    RegKey again = 0;
    ASSERT_EQ(store.OpenKey(reg::RootKeyOf(reg::Root::LocalMachine), "software\\SEKUNDAR",
                            reg::Access::Full, again),
              reg::Status::Ok);
    EXPECT_EQ(store.SetValue(again, "CARD", reg::ValueType::Dword, {2, 0, 0, 0}), reg::Status::Ok);
    EXPECT_EQ(TableRows(file),
              "HKEY_LOCAL_MACHINE\\Software|NULL|NULL|null|\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|NULL|NULL|null|\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar\\Sub|NULL|NULL|null|\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|Card|4|blob|02000000\n");
    // The two roots are apart.
    RegKey user = 0;
    EXPECT_EQ(store.OpenKey(reg::RootKeyOf(reg::Root::CurrentUser), kProgramKey,
                            reg::Access::ReadOnly, user),
              reg::Status::NotFound);
    for (const RegKey key : {made, sub, again})
        store.CloseKey(key);
}

// Another process holding the database longer than the store waits (an open BEGIN IMMEDIATE
// in sqlite3): a value written meanwhile waits in memory and reads back from there, and goes to
// the database with the next write that gets through; a delete or a new key fails as a whole.
TEST_F(SqliteRegistryTest, AValueWrittenWhileTheDatabaseIsHeldIsKeptAndWrittenLater) {
    SqliteRegistry store(file, 50);
    RegKey key = 0;
    ASSERT_EQ(store.CreateKey(reg::RootKeyOf(reg::Root::LocalMachine), kProgramKey,
                              reg::Access::Full, key),
              reg::Status::Ok);
    ASSERT_EQ(store.SetValue(key, "Card", reg::ValueType::Dword, {1, 0, 0, 0}), reg::Status::Ok);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(store.SetValue(key, "InetTime", reg::ValueType::Binary, {1, 2, 3, 4, 5, 6, 7, 8}),
              reg::Status::Ok);
    EXPECT_EQ(store.SetValue(key, "inettime", reg::ValueType::Binary, {8, 7, 6, 5, 4, 3, 2, 1}),
              reg::Status::Ok);
    EXPECT_EQ(store.DeleteValue(key, "Card"), reg::Status::Failed);
    RegKey sub = 0;
    EXPECT_EQ(store.CreateKey(key, "Sub", reg::Access::Full, sub), reg::Status::Failed);
    reg::ValueType type = reg::ValueType::None;
    std::vector<std::uint8_t> data;
    EXPECT_EQ(store.QueryValue(key, "INETTIME", type, &data, 8), reg::Status::Ok);
    EXPECT_EQ(type, reg::ValueType::Binary);
    EXPECT_EQ(data, (std::vector<std::uint8_t>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(TableRows(file),
              "HKEY_LOCAL_MACHINE\\Software|NULL|NULL|null|\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|NULL|NULL|null|\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|Card|4|blob|01000000\n");
    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_EQ(store.SetValue(key, "Card", reg::ValueType::Dword, {0, 0, 0, 0}), reg::Status::Ok);
    EXPECT_EQ(TableRows(file),
              "HKEY_LOCAL_MACHINE\\Software|NULL|NULL|null|\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|NULL|NULL|null|\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|Card|4|blob|00000000\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|InetTime|3|blob|0807060504030201\n");

    // Closing the store writes what waits, when it can.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(store.SetValue(key, "Card", reg::ValueType::Dword, {1, 0, 0, 0}), reg::Status::Ok);
    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    store.CloseKey(key);
    store.Close();
    EXPECT_EQ(TableRows(file),
              "HKEY_LOCAL_MACHINE\\Software|NULL|NULL|null|\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|NULL|NULL|null|\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|Card|4|blob|01000000\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|InetTime|3|blob|0807060504030201\n");
}

// Once the database has been held longer than the grace time, writes fail (the caller reports
// it), though the value still waits and is written when the database is free again.
TEST_F(SqliteRegistryTest, WritesToADatabaseHeldPastTheGraceTimeFailAndStillLoseNothing) {
    SqliteRegistry store(file, 50, 0);
    RegKey key = 0;
    ASSERT_EQ(store.CreateKey(reg::RootKeyOf(reg::Root::LocalMachine), kProgramKey,
                              reg::Access::Full, key),
              reg::Status::Ok);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(store.SetValue(key, "InetTime", reg::ValueType::Binary, {1, 0, 0, 0, 0, 0, 0, 0}),
              reg::Status::Failed);
    EXPECT_EQ(store.SetValue(key, "InetTime", reg::ValueType::Binary, {2, 0, 0, 0, 0, 0, 0, 0}),
              reg::Status::Failed);
    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    EXPECT_EQ(store.SetValue(key, "Card", reg::ValueType::Dword, {0, 0, 0, 0}), reg::Status::Ok);
    EXPECT_EQ(TableRows(file),
              "HKEY_LOCAL_MACHINE\\Software|NULL|NULL|null|\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|NULL|NULL|null|\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|InetTime|3|blob|0200000000000000\n"
              "HKEY_LOCAL_MACHINE\\Software\\Sekundar|Card|4|blob|00000000\n");
    store.CloseKey(key);
}

// The store deleted or moved away while the program runs: the next write by the standard key
// access (open, else create and open again) makes it again at its path, and the count goes on
// there instead of into a file that nobody will find.
TEST_F(SqliteRegistryTest, AStoreRemovedWhileOpenIsMadeAgainAtItsPath) {
    const std::vector<std::pair<const char*, std::function<void()>>> removals = {
        {"the file", [&] { std::filesystem::remove(file); }},
        {"the file and its log",
         [&] {
             for (const char* suffix : {"", "-wal", "-shm"})
                 std::filesystem::remove(file + suffix);
         }},
        {"the folder", [&] { std::filesystem::remove_all(dataFolder); }},
        {"a rename", [&] { std::filesystem::rename(file, file + ".old"); }},
    };
    for (const auto& [what, remove] : removals) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(dataFolder);
        SqliteRegistry store(file);
        const auto save = [&](double value) {
            TRegistry registry(store);
            registry.RootKey = reg::Root::LocalMachine;
            if (!registry.OpenKey(kProgramKey, false)) {
                registry.CreateKey(kProgramKey);
                registry.OpenKey(kProgramKey, false);
            }
            registry.WriteFloat("InetTime", value);
        };
        save(1.0);
        ASSERT_TRUE(std::filesystem::exists(file));
        remove();
        save(2.0);
        save(3.0);
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(TableRows(file),
                  "HKEY_LOCAL_MACHINE\\Software|NULL|NULL|null|\n"
                  "HKEY_LOCAL_MACHINE\\Software\\Sekundar|NULL|NULL|null|\n"
                  "HKEY_LOCAL_MACHINE\\Software\\Sekundar|InetTime|3|blob|0000000000000840\n");
    }
}

// A file at the store's path that is no store of ours (not a database, or a table `reg` of
// another shape) is renamed aside, byte for byte, with its log; the handler hears both paths
// once, and a new store takes its place.
TEST_F(SqliteRegistryTest, AFileThatIsNoStoreIsMovedAsideAndANewStoreMade) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"text", [&] { WriteFileText(file, "Card=1\nInetTime=2.5\nnot a database at all\n"); }},
        {"text with a log",
         [&] {
             WriteFileText(file, std::string(4096, 'x'));
             WriteFileText(file + "-wal", "a log of something else");
         }},
        {"another table reg",
         [&] {
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db,
                          "CREATE TABLE reg(id INTEGER, what TEXT); INSERT INTO reg "
                          "VALUES(1, 'mine')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        make();
        const std::string before = FileText(file);
        const std::string logBefore = FileText(file + "-wal");
        std::vector<std::pair<std::string, std::string>> heard;
        {
            SqliteRegistry store(file);
            store.OnMovedAside([&](const std::string& path, const std::string& aside) {
                heard.emplace_back(path, aside);
            });
            TRegistry registry(store);
            registry.RootKey = reg::Root::LocalMachine;
            EXPECT_FALSE(registry.KeyExists(kProgramKey));
            ASSERT_TRUE(registry.OpenKey(kProgramKey, true));
            registry.WriteFloat("InetTime", 3.0);
            EXPECT_EQ(registry.ReadFloat("InetTime"), 3.0);
        }
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].first, file);
        const std::string name = std::filesystem::path(heard[0].second).filename().string();
        EXPECT_TRUE(std::regex_match(name, std::regex(R"(registry\.sqlite3\.not-a-database-)"
                                                      R"(\d{8}-\d{6})")))
            << name;
        EXPECT_EQ(std::filesystem::path(heard[0].second).parent_path(), dataFolder);
        EXPECT_EQ(FileText(heard[0].second), before);
        EXPECT_EQ(FileText(heard[0].second + "-wal"), logBefore);
        EXPECT_EQ(TableRows(file),
                  "HKEY_LOCAL_MACHINE\\Software|NULL|NULL|null|\n"
                  "HKEY_LOCAL_MACHINE\\Software\\Sekundar|NULL|NULL|null|\n"
                  "HKEY_LOCAL_MACHINE\\Software\\Sekundar|InetTime|3|blob|0000000000000840\n");
        // The new store is the store's own: the next start moves nothing.
        SqliteRegistry again(file);
        again.OnMovedAside([&](const std::string&, const std::string&) { ADD_FAILURE(); });
        TRegistry registry(again);
        registry.RootKey = reg::Root::LocalMachine;
        EXPECT_TRUE(registry.KeyExists(kProgramKey));
    }
}

// A data folder that already exists open to others does not open the store to them: the file
// and its log are the user's alone.
TEST_F(SqliteRegistryTest, TheStoreIsTheUsersAloneInAFolderOthersMayRead) {
    std::filesystem::create_directories(dataFolder);
    ::chmod(dataFolder.c_str(), 0755);
    const mode_t mask = ::umask(022);
    SqliteRegistry store(file);
    RegKey key = 0;
    ASSERT_EQ(store.CreateKey(reg::RootKeyOf(reg::Root::LocalMachine), kProgramKey,
                              reg::Access::Full, key),
              reg::Status::Ok);
    ::umask(mask);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat info {};
        ASSERT_EQ(::stat((file + suffix).c_str(), &info), 0) << suffix;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix;
    }
    store.CloseKey(key);
}

// A store in a folder that cannot be written, with a log left beside it by a crash (no index):
// the values in the log are read, not the older ones of the file alone.
TEST_F(SqliteRegistryTest, AReadOnlyStoreIsReadWithTheLogBesideIt) {
    {
        SqliteRegistry store(file);
        TRegistry registry(store);
        registry.RootKey = reg::Root::LocalMachine;
        ASSERT_TRUE(registry.OpenKey(kProgramKey, true));
        registry.WriteFloat("InetTime", 2.5);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA wal_autocheckpoint=0; UPDATE reg SET data = "
                           "x'0000000000001C40' WHERE name = 'InetTime'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // What a crash leaves: the file and its log as they are now, without the index.
    for (const char* suffix : {"", "-wal"})
        std::filesystem::copy_file(file + suffix, file + suffix + ".crash");
    sqlite3_close(db);
    for (const char* suffix : {"", "-wal"})
        std::filesystem::rename(file + suffix + ".crash", file + suffix);
    std::filesystem::remove(file + "-shm");
    ::chmod(std::filesystem::path(dataFolder).parent_path().c_str(), 0755);
    for (const char* suffix : {"", "-wal"})
        ::chmod((file + suffix).c_str(), 0444);
    ::chmod(dataFolder.c_str(), 0555);
    const std::string log = FileText(file + "-wal");
    EXPECT_EQ(AsAnotherUser([&] {
                  SqliteRegistry store(file);
                  TRegistry registry(store);
                  registry.RootKey = reg::Root::LocalMachine;
                  registry.Access = reg::Access::ReadOnly;
                  if (!registry.OpenKey(kProgramKey, false))
                      return std::string("no key");
                  return std::to_string(registry.ReadFloat("InetTime"));
              }),
              "7.000000");
    EXPECT_EQ(FileText(file + "-wal"), log);
}

// A process that keeps the database to itself may have changed it: nothing is read around it.
TEST_F(SqliteRegistryTest, ADatabaseHeldExclusivelyElsewhereIsNotReadAround) {
    {
        SqliteRegistry store(file);
        RegKey key = 0;
        ASSERT_EQ(store.CreateKey(reg::RootKeyOf(reg::Root::LocalMachine), kProgramKey,
                                  reg::Access::Full, key),
                  reg::Status::Ok);
        ASSERT_EQ(store.SetValue(key, "Card", reg::ValueType::Dword, {1, 0, 0, 0}),
                  reg::Status::Ok);
        store.CloseKey(key);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; UPDATE reg SET data = x'02000000' "
                           "WHERE name = 'Card'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    SqliteRegistry store(file, 50);
    RegKey key = 0;
    EXPECT_EQ(store.OpenKey(reg::RootKeyOf(reg::Root::LocalMachine), kProgramKey,
                            reg::Access::ReadOnly, key),
              reg::Status::Failed);
    sqlite3_close(holder);

    ASSERT_EQ(store.OpenKey(reg::RootKeyOf(reg::Root::LocalMachine), kProgramKey,
                            reg::Access::ReadOnly, key),
              reg::Status::Ok);
    reg::ValueType type = reg::ValueType::None;
    std::vector<std::uint8_t> data;
    EXPECT_EQ(store.QueryValue(key, "Card", type, &data, 4), reg::Status::Ok);
    EXPECT_EQ(data, (std::vector<std::uint8_t>{2, 0, 0, 0}));
    store.CloseKey(key);
}

// ---- A store that cannot be written, or not even read ----

// What the program's accessor makes of the machine key, step by step: the opens, the reads and
// writes with their messages, and a create.
std::string Transcript(RegistryApi& api) {
    std::ostringstream out;
    const auto attempt = [&](const std::string& what, const std::function<std::string()>& action) {
        out << what << ": ";
        try {
            out << action();
        } catch (const ERegistryException& error) {
            out << error.what();
        }
        out << "\n";
    };
    const auto readAll = [&](TRegistry& registry) {
        attempt("read Card", [&] { return registry.ReadBool("Card") ? "true" : "false"; });
        attempt("read InetTime", [&] { return std::to_string(registry.ReadFloat("InetTime")); });
        attempt("exists Card", [&] { return registry.ValueExists("Card") ? "yes" : "no"; });
    };
    const auto writeAll = [&](TRegistry& registry) {
        attempt("write Card", [&] {
            registry.WriteBool("Card", false);
            return "done";
        });
        attempt("delete InetTime", [&] { return registry.DeleteValue("InetTime") ? "yes" : "no"; });
    };
    TRegistry registry(api);
    registry.RootKey = reg::Root::LocalMachine;
    attempt("key exists", [&] { return registry.KeyExists(kProgramKey) ? "yes" : "no"; });
    attempt("open for writing",
            [&] { return registry.OpenKey(kProgramKey, false) ? "yes" : "no"; });
    readAll(registry);
    writeAll(registry);
    registry.CloseKey();
    attempt("open or create", [&] { return registry.OpenKey(kProgramKey, true) ? "yes" : "no"; });
    attempt("create", [&] {
        registry.CreateKey(kProgramKey + "\\Sub");
        return "done";
    });
    registry.Access = reg::Access::ReadOnly;
    attempt("open for reading",
            [&] { return registry.OpenKey(kProgramKey, false) ? "yes" : "no"; });
    readAll(registry);
    writeAll(registry);
    return out.str();
}

struct UnusableCase {
    const char* name;
    std::function<void(const std::string& dataFolder, const std::string& file)> spoil;
    bool readable;  // what was stored can still be read
    bool stored;    // the program key was stored before
};

void PrintTo(const UnusableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnusableStoreTest : public SqliteRegistryTest,
                          public ::testing::WithParamInterface<UnusableCase> {};

// A store that can be read but not written answers exactly as a read-only machine key with the
// same values; one that cannot be read answers as a key that may not even be read. Either way
// the file keeps every byte.
TEST_P(UnusableStoreTest, AnswersAsAReadOnlyKeyAndKeepsWhatItHolds) {
    const auto& c = GetParam();
    MemoryRegistry machine;
    if (c.stored) {
        SqliteRegistry store(file);
        TRegistry registry(store);
        registry.RootKey = reg::Root::LocalMachine;
        ASSERT_TRUE(registry.OpenKey(kProgramKey, true));
        registry.WriteBool("Card", true);
        registry.WriteFloat("InetTime", 2.5);
        machine.SetRaw(kProgramKey, "Card", reg::ValueType::Dword, {1, 0, 0, 0});
        machine.SetRaw(kProgramKey, "InetTime", reg::ValueType::Binary, {0, 0, 0, 0, 0, 0, 4, 64});
    }
    // The other user may reach the data folder; what is in it is up to the case.
    std::filesystem::create_directories(dataFolder);
    ::chmod(std::filesystem::path(dataFolder).parent_path().c_str(), 0755);
    ::chmod(dataFolder.c_str(), 0755);
    ::chmod(file.c_str(), 0644);  // the store is made the user's alone; the cases open it up
    c.spoil(dataFolder, file);
    const std::string before = FileText(file);
    if (!c.readable)
        machine.Clear();  // a key that may not be read is no key at all to the program
    machine.machineReadOnly = true;
    EXPECT_EQ(AsAnotherUser([&] {
                  SqliteRegistry store(file);
                  return Transcript(store);
              }),
              Transcript(machine));

    EXPECT_EQ(FileText(file), before);
    if (c.stored) {
        ::chmod(dataFolder.c_str(), 0700);
        ::chmod(file.c_str(), 0600);
        SqliteRegistry store(file);
        TRegistry registry(store);
        registry.RootKey = reg::Root::LocalMachine;
        ASSERT_TRUE(registry.OpenKey(kProgramKey, false));
        EXPECT_TRUE(registry.ReadBool("Card"));
        EXPECT_EQ(registry.ReadFloat("InetTime"), 2.5);
        EXPECT_FALSE(registry.KeyExists(kProgramKey + "\\Sub"));
    }
}

void MakeReadOnly(const std::string& dataFolder, const std::string& file) {
    ::chmod(file.c_str(), 0444);
    ::chmod(dataFolder.c_str(), 0555);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableStoreTest,
    ::testing::Values(
        UnusableCase{"ReadOnlyFolderAndFile", MakeReadOnly, true, true},
        UnusableCase{"ReadOnlyFolder",
                     [](const std::string& dataFolder, const std::string&) {
                         ::chmod(dataFolder.c_str(), 0555);
                     },
                     true, true},
        UnusableCase{"LockedOutFile",
                     [](const std::string&, const std::string& file) { ::chmod(file.c_str(), 0); },
                     false, true},
        UnusableCase{"LockedOutFolder",
                     [](const std::string& dataFolder, const std::string&) {
                         ::chmod(dataFolder.c_str(), 0);
                     },
                     false, true},
        UnusableCase{"NotADatabase",
                     [](const std::string&, const std::string& file) {
                         WriteFileText(file, "Card=1\nInetTime=2.5\nnot a database at all\n");
                     },
                     false, false},
        UnusableCase{"NoFolderCanBeMade",
                     [](const std::string& dataFolder, const std::string&) {
                         const auto share = std::filesystem::path(dataFolder).parent_path();
                         std::filesystem::remove_all(share);
                         WriteFileText(share, "a file");
                     },
                     true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
