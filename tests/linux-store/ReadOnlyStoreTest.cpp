// The store made for reading only: the latest committed values whether or not another process
// has the database open, and nothing on disk created, written, checkpointed or moved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/Registry.h"
#include "platform/linux/store/SqliteRegistry.h"
#include "tests/linux-store/TempFolder.h"

namespace {

const std::string kProgramKey = "Software\\Sekundar";

// Every file of a folder with its bytes.
std::map<std::string, std::string> Files(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        files[entry.path().filename().string()] = FileText(entry.path().string());
    return files;
}

class ReadOnlyStoreTest : public ::testing::Test {
  protected:
    TempFolder folder;
    std::string dataFolder = folder.path + "/sekundar";
    std::string file = dataFolder + "/registry.sqlite3";

    // The program's own store, which writes as the running program does and keeps the database
    // open between writes.
    std::unique_ptr<SqliteRegistry> program = std::make_unique<SqliteRegistry>(file);
    void Write(double inetTime) {
        TRegistry registry(*program);
        registry.RootKey = reg::Root::LocalMachine;
        ASSERT_TRUE(registry.OpenKey(kProgramKey, true));
        registry.WriteFloat("InetTime", inetTime);
    }

    // InetTime as a new reading store finds it, or what kept it from being read.
    std::string Read() {
        SqliteRegistry store(file, SqliteRegistry::ReadOnly{});
        TRegistry registry(store);
        registry.RootKey = reg::Root::LocalMachine;
        registry.Access = reg::Access::ReadOnly;
        if (!registry.OpenKey(kProgramKey, false))
            return registry.LastStatus() == reg::Status::NotFound ? "not found" : "refused";
        return std::to_string(registry.ReadFloat("InetTime"));
    }
};

TEST_F(ReadOnlyStoreTest, NoStoreIsNotFoundAndNothingIsMade) {
    EXPECT_EQ(Read(), "not found");
    EXPECT_TRUE(Files(folder.path).empty());
}

TEST_F(ReadOnlyStoreTest, WhileTheProgramWritesEachCommittedValueIsReadAndNothingChanges) {
    for (const double value : {1.0, 2.0, 3.0}) {
        Write(value);
        const auto before = Files(dataFolder);
        ASSERT_TRUE(before.contains("registry.sqlite3-wal"));
        EXPECT_EQ(Read(), std::to_string(value));
        // The index of the log is shared memory that every reader marks; the file and the log
        // stay as they are, and no file comes or goes.
        auto after = Files(dataFolder);
        after["registry.sqlite3-shm"] = before.at("registry.sqlite3-shm");
        EXPECT_EQ(after, before);
    }
}

TEST_F(ReadOnlyStoreTest, AfterTheProgramEndedTheFileIsReadAsItStands) {
    Write(4.0);
    program->Close();
    const auto before = Files(dataFolder);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(Read(), "4.000000");
    EXPECT_EQ(Files(dataFolder), before);
}

// A kill leaves the log and its index beside the file: the values in the log are read, and the
// log is not folded into the file.
TEST_F(ReadOnlyStoreTest, AfterACrashTheLogIsReadAndLeftAsItIs) {
    Write(5.0);
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::copy_file(file + suffix, folder.path + "/crash" + suffix);
    program.reset();
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::rename(folder.path + "/crash" + suffix, file + suffix);
    const auto before = Files(dataFolder);
    EXPECT_EQ(Read(), "5.000000");
    auto after = Files(dataFolder);
    after["registry.sqlite3-shm"] = before.at("registry.sqlite3-shm");
    EXPECT_EQ(after, before);

    // A log without its index is read from a private copy; no index is made beside it.
    std::filesystem::remove(file + "-shm");
    const auto withoutIndex = Files(dataFolder);
    EXPECT_EQ(Read(), "5.000000");
    EXPECT_EQ(Files(dataFolder), withoutIndex);
}

// The private copy of a log without its index is removed however the reader ends: a command
// whose output pipe closed early, or one interrupted, stopped or hung up on.
TEST_F(ReadOnlyStoreTest, APrivateCopyGoesHoweverTheReaderEnds) {
    Write(5.0);
    for (const char* suffix : {"", "-wal"})
        std::filesystem::copy_file(file + suffix, folder.path + "/crash" + suffix);
    program.reset();
    for (const char* suffix : {"", "-wal"})
        std::filesystem::rename(folder.path + "/crash" + suffix, file + suffix);
    const std::string temporary = folder.path + "/tmp";
    std::filesystem::create_directory(temporary);
    ::setenv("TMPDIR", temporary.c_str(), 1);

    for (const int signal : {0, SIGPIPE, SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal == 0 ? "normal end" : ::strsignal(signal));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // As a command started from a terminal has them, whatever ran this test.
            for (const int each : {SIGPIPE, SIGINT, SIGTERM, SIGHUP})
                std::signal(each, SIG_DFL);
            {
                SqliteRegistry store(file, SqliteRegistry::ReadOnly{});
                TRegistry registry(store);
                registry.RootKey = reg::Root::LocalMachine;
                registry.Access = reg::Access::ReadOnly;
                if (!registry.OpenKey(kProgramKey, false) || registry.ReadFloat("InetTime") != 5.0)
                    ::_exit(3);
                if (::write(ready[1], "r", 1) != 1)
                    ::_exit(4);
                if (signal == SIGPIPE) {
                    // The reading end is closed: the pipe's reader went away early.
                    int output[2];
                    if (::pipe(output) != 0)
                        ::_exit(5);
                    ::close(output[0]);
                    [[maybe_unused]] const auto written = ::write(output[1], "day", 3);
                    ::_exit(6);
                }
                if (signal != 0)
                    ::pause();
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        if (signal != 0 && signal != SIGPIPE) {
            EXPECT_FALSE(std::filesystem::is_empty(temporary));
            ::kill(child, signal);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (signal == 0)
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        else
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_TRUE(std::filesystem::is_empty(temporary));
    }
    ::unsetenv("TMPDIR");
}

TEST_F(ReadOnlyStoreTest, ADatabaseWithARollbackJournalIsReadAsWell) {
    Write(6.0);
    program.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const auto before = Files(dataFolder);
    EXPECT_EQ(Read(), "6.000000");
    EXPECT_EQ(Files(dataFolder), before);
}

TEST_F(ReadOnlyStoreTest, WritesAreRefusedAndAForeignFileIsLeftInPlace) {
    SqliteRegistry store(file, SqliteRegistry::ReadOnly{});
    RegKey key = 0;
    const RegKey machine = reg::RootKeyOf(reg::Root::LocalMachine);
    EXPECT_EQ(store.CreateKey(machine, kProgramKey, reg::Access::Full, key),
              reg::Status::AccessDenied);
    EXPECT_TRUE(Files(folder.path).empty());

    Write(7.0);
    EXPECT_EQ(store.OpenKey(machine, kProgramKey, reg::Access::Full, key),
              reg::Status::AccessDenied);
    ASSERT_EQ(store.OpenKey(machine, kProgramKey, reg::Access::ReadOnly, key), reg::Status::Ok);
    EXPECT_EQ(store.SetValue(key, "InetTime", reg::ValueType::Binary, std::vector<std::uint8_t>(8)),
              reg::Status::AccessDenied);
    EXPECT_EQ(store.DeleteValue(key, "InetTime"), reg::Status::AccessDenied);
    store.CloseKey(key);
    EXPECT_EQ(Read(), "7.000000");

    program.reset();
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file + suffix);
    WriteFileText(file, "not a database, but someone's file");
    EXPECT_EQ(Read(), "refused");
    EXPECT_EQ(Files(dataFolder), (std::map<std::string, std::string>{
                                     {"registry.sqlite3", "not a database, but someone's file"}}));
}

}  // namespace
