// The SQLite store under SIGKILL: a child process counts into it until it is killed at a random
// moment, again and again; after every kill the database is whole and has lost at most the
// write that was under way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "platform/Registry.h"
#include "platform/linux/store/SqliteRegistry.h"
#include "tests/linux-store/TempFolder.h"

namespace {

const std::string kProgramKey = "Software\\Sekundar";
const std::string kNames[] = {"InetTime", "CardNowTime"};

// Write number k goes to the value kNames[k % 2] and stores k.
const std::string& NameOfWrite(std::uint64_t k) {
    return kNames[k % 2];
}

double StoredOrZero(TRegistry& registry, const std::string& name) {
    return registry.ValueExists(name) ? registry.ReadFloat(name) : 0;
}

// The child: goes on from the highest number stored and tells the parent each number as soon as
// its write has returned.
[[noreturn]] void CountUntilKilled(const std::string& file, int acknowledgements) {
    SqliteRegistry store(file);
    TRegistry registry(store);
    registry.RootKey = reg::Root::LocalMachine;
    try {
        if (!registry.OpenKey(kProgramKey, true))
            ::_exit(2);
        auto k = static_cast<std::uint64_t>(
            std::max(StoredOrZero(registry, kNames[0]), StoredOrZero(registry, kNames[1])));
        while (true) {
            ++k;
            registry.WriteFloat(NameOfWrite(k), static_cast<double>(k));
            if (::write(acknowledgements, &k, sizeof k) != sizeof k)
                ::_exit(3);
        }
    } catch (const ERegistryException&) {
        ::_exit(4);
    }
}

std::string IntegrityCheck(const std::string& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        result = sqlite3_step(statement) == SQLITE_ROW
                     ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                     : sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

unsigned Seed() {
    if (const char* given = std::getenv("SEKUNDAR_KILL_SEED"))
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}

TEST(StoreKillTest, AKillLosesAtMostTheWriteUnderWayAndLeavesEveryValueValid) {
    TempFolder folder;
    const std::string file = folder.path + "/sekundar/registry.sqlite3";
    const unsigned seed = Seed();
    std::cout << "seed " << seed << " (SEKUNDAR_KILL_SEED repeats a run)\n";
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 25'000);
    std::uniform_int_distribution<int> writesBeforeKill(0, 2);

    std::uint64_t last = 0;  // the highest number known to be stored
    std::uint64_t acknowledgedInAll = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ends[0]);
            CountUntilKilled(file, ends[1]);
        }
        ::close(ends[1]);
        std::uint64_t acknowledged = 0;
        const auto takeAcknowledgement = [&] {
            if (::read(ends[0], &acknowledged, sizeof acknowledged) != sizeof acknowledged)
                return false;
            EXPECT_GT(acknowledged, last);
            last = acknowledged;
            ++acknowledgedInAll;
            return true;
        };
        // Some kills come after a few writes, whatever a write costs on this disk; all of them
        // at a random moment after that.
        for (int writes = writesBeforeKill(random); writes > 0 && takeAcknowledgement(); --writes) {
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself with " << status;
        while (takeAcknowledgement()) {
        }
        ::close(ends[0]);
        if (!std::filesystem::exists(file))
            continue;  // killed before its first write

        ASSERT_EQ(IntegrityCheck(file), "ok");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* values = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT name, type, typeof(data), length(data) FROM reg "
                           "WHERE name IS NOT NULL",
                           -1, &values, nullptr);
        while (sqlite3_step(values) == SQLITE_ROW) {
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(values, 0));
            EXPECT_EQ(sqlite3_column_int(values, 1), 3) << name;  // binary, as ever stored
            EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(values, 2)), "blob");
            EXPECT_EQ(sqlite3_column_int(values, 3), 8) << name;
        }
        sqlite3_finalize(values);
        sqlite3_close(db);

        // The last acknowledged write is there, and of the write after it either all or nothing.
        SqliteRegistry store(file);
        TRegistry registry(store);
        registry.RootKey = reg::Root::LocalMachine;
        registry.Access = reg::Access::ReadOnly;
        if (!registry.OpenKey(kProgramKey, false)) {
            ASSERT_EQ(last, 0u) << "the key of acknowledged writes is gone";
            continue;
        }
        const auto stored = [&](std::uint64_t k) {
            return static_cast<std::uint64_t>(StoredOrZero(registry, NameOfWrite(k)));
        };
        if (last > 0) {
            ASSERT_EQ(stored(last), last);
        }
        const std::uint64_t next = stored(last + 1);
        ASSERT_TRUE(next == last + 1 || next + 1 == last || (next == 0 && last <= 1))
            << "last acknowledged " << last << ", then " << next;
        last = std::max(last, next);
    }
    std::cout << acknowledgedInAll << " writes acknowledged, " << last << " stored\n";
    EXPECT_GT(acknowledgedInAll, 0u) << "no kill came after a write";
}

}  // namespace
