// The small registry interface that TRegistry works over; each backend provides one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using RegKey = std::uintptr_t;  // an open key as the backend knows it; 0 means none

namespace reg {

// The predefined root keys.
enum class Root { CurrentUser, LocalMachine };

// The handle that stands for a root key wherever a parent key is asked for. Backends never
// hand out these numbers for keys they open.
constexpr RegKey RootKeyOf(Root root) {
    return root == Root::CurrentUser ? 1 : 2;
}

// What a key is opened for: Full reads, writes and creates below it; ReadOnly only reads
// its values and lists its sub-keys.
enum class Access { Full, ReadOnly };

// The types a value can have; Other stands for any type that the program never writes.
enum class ValueType { None, String, ExpandString, Binary, Dword, MultiString, Qword, Other };

enum class Status { Ok, NotFound, MoreData, AccessDenied, Failed };

}  // namespace reg

class RegistryApi {
  public:
    virtual ~RegistryApi() = default;

    // Opens `subKey` below `parent` with `access`; on success `out` holds the new key.
    virtual reg::Status OpenKey(RegKey parent, const std::string& subKey, reg::Access access,
                                RegKey& out) = 0;
    // Creates `subKey` (non-volatile, default security) or opens it when present.
    virtual reg::Status CreateKey(RegKey parent, const std::string& subKey, reg::Access access,
                                  RegKey& out) = 0;
    // Asks for a value. With `data` null only its existence and type are asked for. Otherwise
    // the data is copied when it fits into `capacity` bytes (MoreData when it does not).
    virtual reg::Status QueryValue(RegKey key, const std::string& name, reg::ValueType& type,
                                   std::vector<std::uint8_t>* data, std::size_t capacity) = 0;
    virtual reg::Status SetValue(RegKey key, const std::string& name, reg::ValueType type,
                                 const std::vector<std::uint8_t>& data) = 0;
    virtual reg::Status DeleteValue(RegKey key, const std::string& name) = 0;
    // The names of all values of the key, as they are spelled there (the default value as "").
    virtual reg::Status EnumValueNames(RegKey key, std::vector<std::string>& names) = 0;
    virtual reg::Status FlushKey(RegKey key) = 0;
    virtual void CloseKey(RegKey key) = 0;
};

// The registry of this platform; each backend library defines it.
RegistryApi& PlatformRegistry();
