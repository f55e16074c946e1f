// The registry parity cases over the Windows registry, in a scratch key of the current user.
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/WinApi.h"
#include "tests/common/RegistryParity.h"

namespace {

class Win32RegistryBed : public RegistryBed {
  public:
    RegistryApi& Api() override { return registry_; }

    void Clear() override {
        Remove();
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Wide(kScratchKey).c_str(), 0, nullptr,
                                  REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    void Remove() override { RegDeleteTreeW(HKEY_CURRENT_USER, Wide(kScratchRoot).c_str()); }

    void PutRaw(const std::string& name, const registry_cases::RawValue& value) override {
        const BYTE none = 0;
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, Wide(kScratchKey).c_str(), Wide(name).c_str(),
                                  value.type, value.data.empty() ? &none : value.data.data(),
                                  static_cast<DWORD>(value.data.size())),
                  ERROR_SUCCESS);
    }

    std::optional<registry_cases::RawValue> GetRaw(const std::string& name) override {
        const std::wstring key = Wide(kScratchKey);
        const std::wstring value = Wide(name);
        DWORD type = 0;
        DWORD size = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), value.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                         &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::vector<std::uint8_t> data(size + 2);
        if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), value.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                         &type, data.data(), &size) != ERROR_SUCCESS)
            return std::nullopt;
        data.resize(size);
        return registry_cases::RawValue{type, data};
    }

    bool HasSubKey(const std::string& name) override {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(kScratchKey + "\\" + name).c_str(), 0, KEY_READ,
                          &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    void DeleteSubKey(const std::string& name) override {
        ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, Wide(kScratchKey + "\\" + name).c_str()),
                  ERROR_SUCCESS);
    }

  private:
    Win32Registry registry_;
};

}  // namespace

std::unique_ptr<RegistryBed> MakeRegistryBed() {
    return std::make_unique<Win32RegistryBed>();
}
