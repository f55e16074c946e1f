// The journal benchmark's store on Linux: a fresh SQLite store, by default in /dev/shm, where a
// sync costs nothing, so that ten years of writes take seconds; the file is the same on a disk.
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <filesystem>
#include <stdexcept>

#include "platform/linux/LocalClock.h"
#include "platform/linux/store/SqliteRegistry.h"
#include "tools/bench/JournalBench.h"

namespace {

std::string FreshFolder(const std::string& where) {
    std::string base = where;
    if (base.empty())
        base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string folder = base + "/sekundar-journal-bench-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr)
        throw std::runtime_error("cannot make a folder in " + base);
    return folder;
}

class SqliteBenchStore : public BenchStore {
  public:
    explicit SqliteBenchStore(const std::string& where)
        : folder_(FreshFolder(where)), store_(folder_ + "/registry.sqlite3") {}
    ~SqliteBenchStore() override {
        store_.Close();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    RegistryApi& Api() override { return store_; }
    std::string Where() const override { return folder_ + "/registry.sqlite3"; }
    void Settle() override { store_.Close(); }
    std::uint64_t Size() override {
        std::uint64_t size = 0;
        for (const char* suffix : {"", "-wal"}) {
            struct stat info {};
            if (::stat((Where() + suffix).c_str(), &info) == 0)
                size += static_cast<std::uint64_t>(info.st_size);
        }
        return size;
    }
    std::string SizeMeaning() const override {
        return "the database file (its log folded in), counters included";
    }

  private:
    std::string folder_;
    SqliteRegistry store_;
};

}  // namespace

LocalMoment SystemClockNow() {
    return ClockNow();
}

double ProcessCpuMs() {
    timespec cpu{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6;
}

std::unique_ptr<BenchStore> MakeBenchStore(const std::string& where) {
    return std::make_unique<SqliteBenchStore>(where);
}
