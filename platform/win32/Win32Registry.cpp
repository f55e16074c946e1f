// Win32Registry: names to UTF-16, the predefined roots to their handles, error codes to statuses.
#include "platform/win32/Win32Registry.h"

#include <optional>

#include "platform/win32/WideText.h"
#include "platform/win32/WinApi.h"

namespace {

// Reads of up to this many bytes (the counters') go into a buffer of the size asked for at once.
constexpr std::size_t kSmallRead = 64;

HKEY ToHkey(RegKey key) {
    if (key == reg::RootKeyOf(reg::Root::CurrentUser))
        return HKEY_CURRENT_USER;
    if (key == reg::RootKeyOf(reg::Root::LocalMachine))
        return HKEY_LOCAL_MACHINE;
    return reinterpret_cast<HKEY>(key);
}

// Full access asks for every right; a read-only open asks for no more than reading needs, so
// that it succeeds on a key that the user may only read.
REGSAM RightsOf(reg::Access access) {
    return access == reg::Access::Full ? KEY_ALL_ACCESS
                                       : READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS;
}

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

reg::ValueType TypeOf(DWORD code) {
    for (const auto& entry : kTypeCodes) {
        if (entry.code == code)
            return entry.type;
    }
    return reg::ValueType::Other;
}

// Other names no type of its own, so nothing can be written with it.
std::optional<DWORD> CodeOf(reg::ValueType type) {
    for (const auto& entry : kTypeCodes) {
        if (entry.type == type)
            return entry.code;
    }
    return std::nullopt;
}

RegKey FromHkey(HKEY key) {
    return reinterpret_cast<RegKey>(key);
}

reg::Status StatusOf(LSTATUS code) {
    switch (code) {
        case ERROR_SUCCESS:
            return reg::Status::Ok;
        case ERROR_FILE_NOT_FOUND:
            return reg::Status::NotFound;
        case ERROR_MORE_DATA:
            return reg::Status::MoreData;
        case ERROR_ACCESS_DENIED:
            return reg::Status::AccessDenied;
        default:
            return reg::Status::Failed;
    }
}

}  // namespace

reg::Status Win32Registry::OpenKey(RegKey parent, const std::string& subKey, reg::Access access,
                                   RegKey& out) {
    HKEY opened = nullptr;
    Wide(subKey, wideName_);
    const auto status =
        StatusOf(RegOpenKeyExW(ToHkey(parent), wideName_.c_str(), 0, RightsOf(access), &opened));
    if (status == reg::Status::Ok)
        out = FromHkey(opened);
    return status;
}

reg::Status Win32Registry::CreateKey(RegKey parent, const std::string& subKey, reg::Access access,
                                     RegKey& out) {
    HKEY created = nullptr;
    const auto status = StatusOf(RegCreateKeyExW(ToHkey(parent), Wide(subKey).c_str(), 0, nullptr,
                                                 REG_OPTION_NON_VOLATILE, RightsOf(access), nullptr,
                                                 &created, nullptr));
    if (status == reg::Status::Ok)
        out = FromHkey(created);
    return status;
}

reg::Status Win32Registry::QueryValue(RegKey key, const std::string& name, reg::ValueType& type,
                                      std::vector<std::uint8_t>* data, std::size_t capacity) {
    const std::wstring wideName = Wide(name);
    DWORD valueType = REG_NONE;
    if (data == nullptr) {
        const auto status = StatusOf(
            RegQueryValueExW(ToHkey(key), wideName.c_str(), nullptr, &valueType, nullptr, nullptr));
        if (status == reg::Status::Ok)
            type = TypeOf(valueType);
        return status;
    }
    // A large buffer costs a large allocation on every read: ask for the size first, and read
    // into a buffer of that size; a value that grew meanwhile is asked for again.
    DWORD size = static_cast<DWORD>(capacity);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (capacity > kSmallRead) {
            auto status = StatusOf(RegQueryValueExW(ToHkey(key), wideName.c_str(), nullptr,
                                                    &valueType, nullptr, &size));
            if (status == reg::Status::Ok && size > capacity)
                status = reg::Status::MoreData;
            if (status != reg::Status::Ok)
                return status;
        }
        // One spare byte keeps the pointer valid for a size of 0; the size passed is exact.
        std::vector<std::uint8_t> buffer(size + 1);
        const auto status = StatusOf(RegQueryValueExW(ToHkey(key), wideName.c_str(), nullptr,
                                                      &valueType, buffer.data(), &size));
        if (status == reg::Status::MoreData && capacity > kSmallRead)
            continue;
        if (status != reg::Status::Ok)
            return status;
        type = TypeOf(valueType);
        data->assign(buffer.begin(), buffer.begin() + size);
        return status;
    }
    return reg::Status::MoreData;
}

reg::Status Win32Registry::SetValue(RegKey key, const std::string& name, reg::ValueType type,
                                    const std::vector<std::uint8_t>& data) {
    const auto code = CodeOf(type);
    if (!code)
        return reg::Status::Failed;
    static const BYTE kNoData = 0;
    const BYTE* bytes = data.empty() ? &kNoData : data.data();
    Wide(name, wideName_);
    return StatusOf(RegSetValueExW(ToHkey(key), wideName_.c_str(), 0, *code, bytes,
                                   static_cast<DWORD>(data.size())));
}

reg::Status Win32Registry::DeleteValue(RegKey key, const std::string& name) {
    return StatusOf(RegDeleteValueW(ToHkey(key), Wide(name).c_str()));
}

reg::Status Win32Registry::EnumValueNames(RegKey key, std::vector<std::string>& names) {
    DWORD longest = 0;
    const auto status =
        StatusOf(RegQueryInfoKeyW(ToHkey(key), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, &longest, nullptr, nullptr, nullptr));
    if (status != reg::Status::Ok)
        return status;
    names.clear();
    std::wstring name(longest + 1, L'\0');
    DWORD index = 0;
    for (;;) {
        DWORD length = static_cast<DWORD>(name.size());
        const LSTATUS code = RegEnumValueW(ToHkey(key), index, name.data(), &length, nullptr,
                                           nullptr, nullptr, nullptr);
        if (code == ERROR_NO_MORE_ITEMS)
            return reg::Status::Ok;
        // A value added meanwhile may have a longer name (at most 16,383 characters): ask
        // again with room for it.
        if (code == ERROR_MORE_DATA && name.size() <= 16'384) {
            name.resize(name.size() * 2);
            continue;
        }
        if (code != ERROR_SUCCESS)
            return StatusOf(code);
        names.push_back(Narrow(name.substr(0, length)));
        ++index;
    }
}

reg::Status Win32Registry::FlushKey(RegKey key) {
    return StatusOf(RegFlushKey(ToHkey(key)));
}

void Win32Registry::CloseKey(RegKey key) {
    RegCloseKey(ToHkey(key));
}
