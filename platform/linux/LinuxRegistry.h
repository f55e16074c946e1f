// The registry interface of the Linux build: the SQLite store, except that the Run value
// "Sekundar" is the desktop session's autostart entry file.
#pragma once

#include <string>

#include "platform/linux/AutostartFile.h"
#include "platform/linux/store/SqliteRegistry.h"

class LinuxRegistry : public RegistryApi {
  public:
    LinuxRegistry(std::string databasePath, std::string autostartFilePath,
                  int busyTimeoutMs = SqliteRegistry::kDefaultBusyTimeoutMs);

    reg::Status OpenKey(RegKey parent, const std::string& subKey, std::uint32_t access,
                        RegKey& out) override;
    reg::Status CreateKey(RegKey parent, const std::string& subKey, std::uint32_t access,
                          RegKey& out) override;
    // For the autostart value: REG_SZ `"<program>" <arguments>` read from the entry's Exec.
    reg::Status QueryValue(RegKey key, const std::string& name, std::uint32_t& type,
                           std::vector<std::uint8_t>* data, std::size_t capacity) override;
    // For the autostart value: a REG_SZ command line `"<program>" <arguments>` (the program may
    // also stand unquoted when it holds no space); anything else fails.
    reg::Status SetValue(RegKey key, const std::string& name, std::uint32_t type,
                         const std::vector<std::uint8_t>& data) override;
    reg::Status DeleteValue(RegKey key, const std::string& name) override;
    reg::Status FlushKey(RegKey key) override;
    void CloseKey(RegKey key) override;

    // The store's notice of a file put aside (SqliteRegistry::OnMovedAside).
    void OnStoreMovedAside(SqliteRegistry::MovedAsideHandler handler);
    // Writes what the store keeps in memory and closes its database.
    void CloseStore();

  private:
    bool IsAutostartValue(RegKey key, const std::string& name) const;

    SqliteRegistry store_;
    AutostartFile autostart_;
};
