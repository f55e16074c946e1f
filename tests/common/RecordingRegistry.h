// A registry interface that passes every call on and notes the keys left open and the flushes.
#pragma once

#include <set>
#include <vector>

#include "platform/RegistryApi.h"

class RecordingRegistry : public RegistryApi {
  public:
    explicit RecordingRegistry(RegistryApi& inner) : inner_(inner) {}

    reg::Status OpenKey(RegKey parent, const std::string& subKey, reg::Access access,
                        RegKey& out) override {
        const auto status = inner_.OpenKey(parent, subKey, access, out);
        if (status == reg::Status::Ok)
            open.insert(out);
        return status;
    }
    reg::Status CreateKey(RegKey parent, const std::string& subKey, reg::Access access,
                          RegKey& out) override {
        const auto status = inner_.CreateKey(parent, subKey, access, out);
        if (status == reg::Status::Ok)
            open.insert(out);
        return status;
    }
    reg::Status QueryValue(RegKey key, const std::string& name, reg::ValueType& type,
                           std::vector<std::uint8_t>* data, std::size_t capacity) override {
        return inner_.QueryValue(key, name, type, data, capacity);
    }
    reg::Status SetValue(RegKey key, const std::string& name, reg::ValueType type,
                         const std::vector<std::uint8_t>& data) override {
        return inner_.SetValue(key, name, type, data);
    }
    reg::Status DeleteValue(RegKey key, const std::string& name) override {
        return inner_.DeleteValue(key, name);
    }
    reg::Status EnumValueNames(RegKey key, std::vector<std::string>& names) override {
        return inner_.EnumValueNames(key, names);
    }
    reg::Status FlushKey(RegKey key) override {
        const auto status = inner_.FlushKey(key);
        flushes.push_back({key, status});
        return status;
    }
    void CloseKey(RegKey key) override {
        closedUnknown = closedUnknown || open.erase(key) == 0;
        inner_.CloseKey(key);
    }

    struct Flush {
        RegKey key;
        reg::Status status;
    };
    std::set<RegKey> open;       // keys opened or created and not closed yet
    std::vector<Flush> flushes;  // in order
    bool closedUnknown = false;  // a key was closed that was never opened (or closed twice)

  private:
    RegistryApi& inner_;
};
