// The registry interface over the Windows registry functions.
#pragma once

#include <string>

#include "platform/RegistryApi.h"

class Win32Registry : public RegistryApi {
  public:
    reg::Status OpenKey(RegKey parent, const std::string& subKey, reg::Access access,
                        RegKey& out) override;
    reg::Status CreateKey(RegKey parent, const std::string& subKey, reg::Access access,
                          RegKey& out) override;
    reg::Status QueryValue(RegKey key, const std::string& name, reg::ValueType& type,
                           std::vector<std::uint8_t>* data, std::size_t capacity) override;
    reg::Status SetValue(RegKey key, const std::string& name, reg::ValueType type,
                         const std::vector<std::uint8_t>& data) override;
    reg::Status DeleteValue(RegKey key, const std::string& name) override;
    reg::Status EnumValueNames(RegKey key, std::vector<std::string>& names) override;
    reg::Status FlushKey(RegKey key) override;
    void CloseKey(RegKey key) override;

  private:
    // The last key or value name in UTF-16; the tick's names fit in its storage.
    std::wstring wideName_;
};
