// The registry parity cases over the Windows registry, in a scratch key of the current user.
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/WinApi.h"
#include "tests/common/RegistryParity.h"

namespace {

// The types as the system stores them: what the backend must put on the wire for each.
struct TypeCode {
    reg::ValueType type;
    DWORD code;
};
constexpr TypeCode kTypeCodes[] = {
    {reg::ValueType::None, REG_NONE},
    {reg::ValueType::String, REG_SZ},
    {reg::ValueType::ExpandString, REG_EXPAND_SZ},
    {reg::ValueType::Binary, REG_BINARY},
    {reg::ValueType::Dword, REG_DWORD},
    {reg::ValueType::MultiString, REG_MULTI_SZ},
    {reg::ValueType::Qword, REG_QWORD},
};

DWORD CodeOf(reg::ValueType type) {
    for (const auto& entry : kTypeCodes) {
        if (entry.type == type)
            return entry.code;
    }
    ADD_FAILURE() << "no system type for this value type";
    return REG_NONE;
}

reg::ValueType TypeOf(DWORD code) {
    for (const auto& entry : kTypeCodes) {
        if (entry.code == code)
            return entry.type;
    }
    return reg::ValueType::Other;
}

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

    // Exactly the bytes given. The system stores one character more of a string whose data does
    // not end in a zero character when a zero character follows the data in memory; a non-zero
    // one after it keeps the size as given.
    void PutRaw(const std::string& name, const registry_cases::RawValue& value) override {
        std::vector<BYTE> bytes(value.data.begin(), value.data.end());
        bytes.insert(bytes.end(), {0xFF, 0xFF});
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, Wide(kScratchKey).c_str(), Wide(name).c_str(),
                                  CodeOf(value.type), bytes.data(),
                                  static_cast<DWORD>(value.data.size())),
                  ERROR_SUCCESS);
    }

    // Exactly the bytes stored: RegQueryValueExW, unlike RegGetValueW, counts no zero character
    // that it adds to a string.
    std::optional<registry_cases::RawValue> GetRaw(const std::string& name) override {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(kScratchKey).c_str(), 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return std::nullopt;
        const std::wstring value = Wide(name);
        DWORD type = 0;
        DWORD size = 0;
        LSTATUS status = RegQueryValueExW(key, value.c_str(), nullptr, &type, nullptr, &size);
        std::vector<std::uint8_t> data(size + 2);
        if (status == ERROR_SUCCESS)
            status = RegQueryValueExW(key, value.c_str(), nullptr, &type, data.data(), &size);
        RegCloseKey(key);
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        data.resize(size);
        return registry_cases::RawValue{TypeOf(type), data};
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
