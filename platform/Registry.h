// TRegistry: the registry accessor the program reaches the registry through.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Exceptions.h"
#include "platform/RegistryApi.h"

// An open key that closes itself; it can be moved but never copied, so no handle is
// closed twice.
class RegKeyHandle {
  public:
    RegKeyHandle() = default;
    RegKeyHandle(RegistryApi* api, RegKey key) : api_(api), key_(key) {}
    RegKeyHandle(RegKeyHandle&& other) noexcept;
    RegKeyHandle& operator=(RegKeyHandle&& other) noexcept;
    RegKeyHandle(const RegKeyHandle&) = delete;
    RegKeyHandle& operator=(const RegKeyHandle&) = delete;
    ~RegKeyHandle() { reset(); }

    RegKey get() const { return key_; }
    explicit operator bool() const { return key_ != 0; }
    void reset();

  private:
    RegistryApi* api_ = nullptr;
    RegKey key_ = 0;
};

class TRegistry {
  public:
    TRegistry();
    explicit TRegistry(RegistryApi& api);
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;
    ~TRegistry() = default;  // the open key, if any, closes with its handle

    static constexpr std::size_t kStringCapacity = 1 << 20;

    reg::Root RootKey = reg::Root::CurrentUser;
    bool LazyWrite = true;
    reg::Access Access = reg::Access::Full;

    RegKey CurrentKey() const { return current_.get(); }
    // What the registry answered to the last OpenKey.
    reg::Status LastStatus() const { return lastStatus_; }

    bool OpenKey(const std::string& key, bool canCreate);
    void CreateKey(const std::string& key);
    bool KeyExists(const std::string& key);
    bool ValueExists(const std::string& name);
    bool ReadBool(const std::string& name);
    void WriteBool(const std::string& name, bool value);
    int ReadInteger(const std::string& name);
    void WriteInteger(const std::string& name, int value);
    double ReadFloat(const std::string& name);
    void WriteFloat(const std::string& name, double value);
    // A REG_SZ or REG_EXPAND_SZ of at most `capacity` bytes as the registry keeps it (UTF-16),
    // as UTF-8 up to its first terminator. A larger one fails as a read that does not fit.
    std::string ReadString(const std::string& name, std::size_t capacity = kStringCapacity);
    // The same with every character up to the zero characters that end the text, those inside
    // it kept.
    std::string ReadWholeString(const std::string& name, std::size_t capacity = kStringCapacity);
    void WriteString(const std::string& name, const std::string& text);
    // The size of a value's data in bytes, for one of at most kStringCapacity bytes; -1 when it
    // cannot be read.
    int GetDataSize(const std::string& name);
    // The names of the open key's values; none when no key is open or the key cannot be listed.
    std::vector<std::string> GetValueNames();
    bool DeleteValue(const std::string& name);
    void CloseKey();

  private:
    RegKey BaseKeyFor(const std::string& key) const;
    void PutData(const std::string& name, reg::ValueType type,
                 const std::vector<std::uint8_t>& data);
    std::vector<std::uint8_t> GetData(const std::string& name, std::size_t capacity,
                                      reg::ValueType& type);
    std::u16string GetUnits(const std::string& name, std::size_t capacity);

    RegistryApi& api_;
    RegKeyHandle current_;
    reg::Status lastStatus_ = reg::Status::Ok;
};

// The accessor's messages.
inline constexpr const char* SRegCreateFailed = "Failed to create key %s";
inline constexpr const char* SRegSetDataFailed = "Failed to set data for '%s'";
inline constexpr const char* SRegGetDataFailed = "Failed to get data for '%s'";
inline constexpr const char* SInvalidRegType = "Invalid data type for '%s'";
