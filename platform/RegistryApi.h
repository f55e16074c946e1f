// The small registry interface that TRegistry works over; each backend provides one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using RegKey = std::uintptr_t;  // an open key as the backend knows it; 0 means none

namespace reg {

// The predefined root keys, with the values Windows gives them.
constexpr RegKey HKEY_CURRENT_USER_ROOT = 0x80000001u;
constexpr RegKey HKEY_LOCAL_MACHINE_ROOT = 0x80000002u;

// Value types.
constexpr std::uint32_t NONE = 0;
constexpr std::uint32_t SZ = 1;
constexpr std::uint32_t EXPAND_SZ = 2;
constexpr std::uint32_t BINARY = 3;
constexpr std::uint32_t DWORD = 4;
constexpr std::uint32_t MULTI_SZ = 7;
constexpr std::uint32_t QWORD = 11;

// Access rights.
constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr std::uint32_t READ_CONTROL = 0x00020000;
constexpr std::uint32_t KEY_ALL_ACCESS = 0x000F003F;
constexpr std::uint32_t KEY_READ_ONLY = READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS;
constexpr std::uint32_t WRITE_RIGHTS = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | 0x00010000 /*DELETE*/;

enum class Status { Ok, NotFound, MoreData, AccessDenied, Failed };

}  // namespace reg

class RegistryApi {
  public:
    virtual ~RegistryApi() = default;

    // Opens `subKey` below `parent` with `access`; on success `out` holds the new key.
    virtual reg::Status OpenKey(RegKey parent, const std::string& subKey, std::uint32_t access,
                                RegKey& out) = 0;
    // Creates `subKey` (non-volatile, default security) or opens it when present.
    virtual reg::Status CreateKey(RegKey parent, const std::string& subKey, std::uint32_t access,
                                  RegKey& out) = 0;
    // Asks for a value. With `data` null only its existence and type are asked for. Otherwise
    // the data is copied when it fits into `capacity` bytes (MoreData when it does not).
    virtual reg::Status QueryValue(RegKey key, const std::string& name, std::uint32_t& type,
                                   std::vector<std::uint8_t>* data, std::size_t capacity) = 0;
    virtual reg::Status SetValue(RegKey key, const std::string& name, std::uint32_t type,
                                 const std::vector<std::uint8_t>& data) = 0;
    virtual reg::Status DeleteValue(RegKey key, const std::string& name) = 0;
    virtual reg::Status FlushKey(RegKey key) = 0;
    virtual void CloseKey(RegKey key) = 0;
};
