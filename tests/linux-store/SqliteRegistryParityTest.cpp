// The registry parity cases over the SQLite store, with a second store on the same file as the
// raw access from outside.
#include <sqlite3.h>

#include "platform/linux/store/SqliteRegistry.h"
#include "tests/common/RegistryParity.h"
#include "tests/linux-store/TempFolder.h"

namespace {

class SqliteRegistryBed : public RegistryBed {
  public:
    RegistryApi& Api() override { return store_; }
    void Clear() override {
        RegKey key = 0;
        ASSERT_EQ(outside_.CreateKey(reg::RootKeyOf(reg::Root::CurrentUser), kScratchKey,
                                     reg::Access::Full, key),
                  reg::Status::Ok);
        outside_.CloseKey(key);
    }
    void Remove() override {}  // the folder goes with the bed
    void PutRaw(const std::string& name, const registry_cases::RawValue& value) override {
        const RegKey key = OpenScratch();
        EXPECT_EQ(outside_.SetValue(key, name, value.type, value.data), reg::Status::Ok);
        outside_.CloseKey(key);
    }
    std::optional<registry_cases::RawValue> GetRaw(const std::string& name) override {
        const RegKey key = OpenScratch();
        registry_cases::RawValue value;
        const auto status = outside_.QueryValue(key, name, value.type, &value.data, 1 << 20);
        outside_.CloseKey(key);
        if (status != reg::Status::Ok)
            return std::nullopt;
        return value;
    }
    bool HasSubKey(const std::string& name) override {
        RegKey key = 0;
        if (outside_.OpenKey(reg::RootKeyOf(reg::Root::CurrentUser), kScratchKey + "\\" + name,
                             reg::Access::ReadOnly, key) != reg::Status::Ok)
            return false;
        outside_.CloseKey(key);
        return true;
    }
    // The interface deletes no keys, so this goes to the table itself.
    void DeleteSubKey(const std::string& name) override {
        const std::string path = "HKEY_CURRENT_USER\\" + kScratchKey + "\\" + name;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "DELETE FROM reg WHERE key = ?1 OR key LIKE ?1 || '\\%'",
                                     -1, &statement, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(statement, 1, path.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        EXPECT_GT(sqlite3_changes(db), 0);
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }

  private:
    RegKey OpenScratch() {
        RegKey key = 0;
        EXPECT_EQ(outside_.OpenKey(reg::RootKeyOf(reg::Root::CurrentUser), kScratchKey,
                                   reg::Access::Full, key),
                  reg::Status::Ok);
        return key;
    }

    TempFolder folder_;
    std::string file_ = folder_.path + "/sekundar/registry.sqlite3";
    SqliteRegistry store_{file_};
    SqliteRegistry outside_{file_};
};

}  // namespace

std::unique_ptr<RegistryBed> MakeRegistryBed() {
    return std::make_unique<SqliteRegistryBed>();
}
