// The machine registry as the program sees it: its key and its autostart value, read and written.
#include "tests/e2e-windows/Registry.h"

#include <cstring>
#include <iomanip>
#include <iterator>
#include <stdexcept>

#include "tests/e2e-windows/Text.h"

namespace e2e {

namespace {

class Key {
  public:
    Key(const wchar_t* subKey, REGSAM access, bool create) {
        LSTATUS status = create ? RegCreateKeyExW(HKEY_LOCAL_MACHINE, subKey, 0, nullptr, 0, access,
                                                  nullptr, &key_, nullptr)
                                : RegOpenKeyExW(HKEY_LOCAL_MACHINE, subKey, 0, access, &key_);
        if (status != ERROR_SUCCESS) {
            key_ = nullptr;
        }
    }
    ~Key() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

void Check(LSTATUS status, const char* what) {
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        throw std::runtime_error(std::string(what) + " failed with " + std::to_string(status));
    }
}

}  // namespace

RegValue RegValue::Dword(DWORD value) {
    RegValue result{REG_DWORD, std::vector<BYTE>(sizeof value)};
    std::memcpy(result.data.data(), &value, sizeof value);
    return result;
}

RegValue RegValue::Time(double days) {
    RegValue result{REG_BINARY, std::vector<BYTE>(sizeof days)};
    std::memcpy(result.data.data(), &days, sizeof days);
    return result;
}

RegValue RegValue::String(const std::wstring& text) {
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return {REG_SZ, std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t))};
}

void PrintTo(const RegValue& value, std::ostream* out) {
    *out << "type " << value.type << ":";
    if (value.type == REG_SZ && value.data.size() >= sizeof(wchar_t)) {
        const auto* text = reinterpret_cast<const wchar_t*>(value.data.data());
        *out << " \"" << Utf8(std::wstring(text, value.data.size() / sizeof(wchar_t) - 1)) << "\"";
        return;
    }
    for (BYTE byte : value.data) {
        *out << " " << std::hex << std::setw(2) << std::setfill('0') << int{byte} << std::dec;
    }
}

std::optional<RegValue> ReadValue(const wchar_t* subKey, const wchar_t* name) {
    Key key(subKey, KEY_READ, false);
    if (key.get() == nullptr) {
        return std::nullopt;
    }
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    RegValue value{type, std::vector<BYTE>(size)};
    if (RegQueryValueExW(key.get(), name, nullptr, &type, value.data.data(), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    value.data.resize(size);
    return value;
}

std::map<std::wstring, RegValue> ReadAllValues(const wchar_t* subKey) {
    std::map<std::wstring, RegValue> values;
    Key key(subKey, KEY_READ, false);
    if (key.get() == nullptr) {
        return values;
    }
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = static_cast<DWORD>(std::size(name));
        if (RegEnumValueW(key.get(), index, name, &nameLength, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS) {
            break;
        }
        if (auto value = ReadValue(subKey, name)) {
            values.emplace(name, *value);
        }
    }
    return values;
}

void WriteValue(const wchar_t* subKey, const wchar_t* name, const RegValue& value) {
    Key key(subKey, KEY_WRITE, true);
    if (key.get() == nullptr) {
        throw std::runtime_error("cannot create a key below HKEY_LOCAL_MACHINE");
    }
    Check(RegSetValueExW(key.get(), name, 0, value.type, value.data.data(),
                         static_cast<DWORD>(value.data.size())),
          "RegSetValueExW");
}

void DeleteValue(const wchar_t* subKey, const wchar_t* name) {
    Key key(subKey, KEY_WRITE, false);
    if (key.get() != nullptr) {
        Check(RegDeleteValueW(key.get(), name), "RegDeleteValueW");
    }
}

void DeleteKeyTree(const wchar_t* subKey) {
    Check(RegDeleteTreeW(HKEY_LOCAL_MACHINE, subKey), "RegDeleteTreeW");
    Check(RegDeleteKeyW(HKEY_LOCAL_MACHINE, subKey), "RegDeleteKeyW");
}

std::optional<double> StoredDays(const wchar_t* name) {
    auto value = ReadValue(kProgramKey, name);
    double days = 0;
    if (!value || value->type != REG_BINARY || value->data.size() != sizeof days) {
        return std::nullopt;
    }
    std::memcpy(&days, value->data.data(), sizeof days);
    return days;
}

}  // namespace e2e
