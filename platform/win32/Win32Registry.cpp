// Win32Registry: names to UTF-16, the predefined roots to their handles, error codes to statuses.
#include "platform/win32/Win32Registry.h"

#include "platform/win32/WideText.h"
#include "platform/win32/WinApi.h"

namespace {

// The roots are spelt as 32-bit numbers; on 64-bit Windows their handles are sign-extended.
HKEY ToHkey(RegKey key) {
    if (key == reg::HKEY_CURRENT_USER_ROOT)
        return HKEY_CURRENT_USER;
    if (key == reg::HKEY_LOCAL_MACHINE_ROOT)
        return HKEY_LOCAL_MACHINE;
    return reinterpret_cast<HKEY>(key);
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

reg::Status Win32Registry::OpenKey(RegKey parent, const std::string& subKey, std::uint32_t access,
                                   RegKey& out) {
    HKEY opened = nullptr;
    const auto status =
        StatusOf(RegOpenKeyExW(ToHkey(parent), Wide(subKey).c_str(), 0, access, &opened));
    if (status == reg::Status::Ok)
        out = FromHkey(opened);
    return status;
}

reg::Status Win32Registry::CreateKey(RegKey parent, const std::string& subKey, std::uint32_t access,
                                     RegKey& out) {
    HKEY created = nullptr;
    const auto status =
        StatusOf(RegCreateKeyExW(ToHkey(parent), Wide(subKey).c_str(), 0, nullptr,
                                 REG_OPTION_NON_VOLATILE, access, nullptr, &created, nullptr));
    if (status == reg::Status::Ok)
        out = FromHkey(created);
    return status;
}

reg::Status Win32Registry::QueryValue(RegKey key, const std::string& name, std::uint32_t& type,
                                      std::vector<std::uint8_t>* data, std::size_t capacity) {
    const std::wstring wideName = Wide(name);
    DWORD valueType = REG_NONE;
    if (data == nullptr) {
        const auto status = StatusOf(
            RegQueryValueExW(ToHkey(key), wideName.c_str(), nullptr, &valueType, nullptr, nullptr));
        if (status == reg::Status::Ok)
            type = valueType;
        return status;
    }
    // One spare byte keeps the pointer valid for a zero capacity; the size passed is exact.
    std::vector<std::uint8_t> buffer(capacity + 1);
    DWORD size = static_cast<DWORD>(capacity);
    const auto status = StatusOf(
        RegQueryValueExW(ToHkey(key), wideName.c_str(), nullptr, &valueType, buffer.data(), &size));
    if (status != reg::Status::Ok)
        return status;
    type = valueType;
    data->assign(buffer.begin(), buffer.begin() + size);
    return status;
}

reg::Status Win32Registry::SetValue(RegKey key, const std::string& name, std::uint32_t type,
                                    const std::vector<std::uint8_t>& data) {
    static const BYTE kNoData = 0;
    const BYTE* bytes = data.empty() ? &kNoData : data.data();
    return StatusOf(RegSetValueExW(ToHkey(key), Wide(name).c_str(), 0, type, bytes,
                                   static_cast<DWORD>(data.size())));
}

reg::Status Win32Registry::DeleteValue(RegKey key, const std::string& name) {
    return StatusOf(RegDeleteValueW(ToHkey(key), Wide(name).c_str()));
}

reg::Status Win32Registry::FlushKey(RegKey key) {
    return StatusOf(RegFlushKey(ToHkey(key)));
}

void Win32Registry::CloseKey(RegKey key) {
    RegCloseKey(ToHkey(key));
}
