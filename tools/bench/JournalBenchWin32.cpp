// The journal benchmark's store on Windows: the registry, with HKEY_LOCAL_MACHINE standing for a
// scratch key below HKEY_CURRENT_USER, so that the program's own key is never touched. The
// scratch key goes when the benchmark ends.
#include <windows.h>

#include <stdexcept>

#include "platform/win32/LocalClock.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Registry.h"
#include "tools/bench/JournalBench.h"

namespace {

const std::string kScratchKey = "Software\\SekundarJournalBench";

class RebasedRegistry : public RegistryApi {
  public:
    // `machine`: the open scratch key, which HKEY_LOCAL_MACHINE stands for.
    RebasedRegistry(RegistryApi& inner, const RegKey& machine) : inner_(inner), machine_(machine) {}

    reg::Status OpenKey(RegKey parent, const std::string& subKey, reg::Access access,
                        RegKey& out) override {
        return inner_.OpenKey(Map(parent), subKey, access, out);
    }
    reg::Status CreateKey(RegKey parent, const std::string& subKey, reg::Access access,
                          RegKey& out) override {
        return inner_.CreateKey(Map(parent), subKey, access, out);
    }
    reg::Status QueryValue(RegKey key, const std::string& name, reg::ValueType& type,
                           std::vector<std::uint8_t>* data, std::size_t capacity) override {
        return inner_.QueryValue(Map(key), name, type, data, capacity);
    }
    reg::Status SetValue(RegKey key, const std::string& name, reg::ValueType type,
                         const std::vector<std::uint8_t>& data) override {
        return inner_.SetValue(Map(key), name, type, data);
    }
    reg::Status DeleteValue(RegKey key, const std::string& name) override {
        return inner_.DeleteValue(Map(key), name);
    }
    reg::Status EnumValueNames(RegKey key, std::vector<std::string>& names) override {
        return inner_.EnumValueNames(Map(key), names);
    }
    reg::Status FlushKey(RegKey key) override { return inner_.FlushKey(Map(key)); }
    void CloseKey(RegKey key) override { inner_.CloseKey(key); }

  private:
    RegKey Map(RegKey key) const {
        return key == reg::RootKeyOf(reg::Root::LocalMachine) ? machine_ : key;
    }

    RegistryApi& inner_;
    const RegKey& machine_;
};

class RegistryBenchStore : public BenchStore {
  public:
    RegistryBenchStore() {
        RegDeleteTreeW(HKEY_CURRENT_USER, Wide(kScratchKey).c_str());
        if (registry_.CreateKey(reg::RootKeyOf(reg::Root::CurrentUser), kScratchKey,
                                reg::Access::Full, machine_) != reg::Status::Ok)
            throw std::runtime_error("cannot make HKEY_CURRENT_USER\\" + kScratchKey);
    }
    ~RegistryBenchStore() override {
        registry_.CloseKey(machine_);
        RegDeleteTreeW(HKEY_CURRENT_USER, Wide(kScratchKey).c_str());
    }
    RegistryApi& Api() override { return rebased_; }
    std::string Where() const override { return "HKEY_CURRENT_USER\\" + kScratchKey; }
    // The data of every value below the scratch key, and their names, as the registry keeps
    // them (UTF-16).
    std::uint64_t Size() override { return SizeBelow(reinterpret_cast<HKEY>(machine_)); }
    std::string SizeMeaning() const override {
        return "the values' data and names as the registry keeps them (UTF-16), counters included";
    }

  private:
    static std::uint64_t SizeBelow(HKEY key) {
        std::uint64_t size = 0;
        wchar_t name[16384];
        for (DWORD index = 0;; ++index) {
            DWORD length = ARRAYSIZE(name);
            DWORD bytes = 0;
            if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, &bytes) !=
                ERROR_SUCCESS)
                break;
            size += 2 * length + bytes;
        }
        for (DWORD index = 0;; ++index) {
            DWORD length = ARRAYSIZE(name);
            if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            HKEY sub = nullptr;
            if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) == ERROR_SUCCESS) {
                size += 2 * length + SizeBelow(sub);
                RegCloseKey(sub);
            }
        }
        return size;
    }

    Win32Registry registry_;
    RegKey machine_ = 0;
    RebasedRegistry rebased_{registry_, machine_};
};

}  // namespace

LocalMoment SystemClockNow() {
    return ClockNow();
}

double ProcessCpuMs() {
    FILETIME created{}, ended{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    const auto ms = [](const FILETIME& time) {
        return ((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

std::unique_ptr<BenchStore> MakeBenchStore(const std::string&) {
    return std::make_unique<RegistryBenchStore>();
}
