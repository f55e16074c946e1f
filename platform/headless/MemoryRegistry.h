// An in-memory registry for tests: any value type and size, read-only machine key,
// failing creates and changes from outside while the program runs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/RegistryApi.h"

struct RegValue {
    reg::ValueType type = reg::ValueType::None;
    std::vector<std::uint8_t> data;
    bool operator==(const RegValue&) const = default;
};

class MemoryRegistry : public RegistryApi {
  public:
    MemoryRegistry();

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

    // Test side. Paths are below HKEY_LOCAL_MACHINE unless they start with "HKCU\".
    void Clear();
    void SetRaw(const std::string& path, const std::string& name, reg::ValueType type,
                std::vector<std::uint8_t> data);
    std::optional<RegValue> Raw(const std::string& path, const std::string& name) const;
    std::vector<std::string> ValueNames(const std::string& path) const;  // in creation order
    bool HasKey(const std::string& path) const;
    void AddKey(const std::string& path);
    void DeleteKey(const std::string& path);  // with its sub-keys and values

    // Opens and creates that ask for write rights below HKEY_LOCAL_MACHINE fail.
    bool machineReadOnly = false;
    // Every key creation fails.
    bool failCreate = false;
    // Keys below HKEY_LOCAL_MACHINE (paths as for SetRaw) whose security lets everyone read them
    // but nobody write them: opens and creates of these keys that ask for write rights fail.
    std::vector<std::string> readOnlyKeys;

    int openKeyCount() const { return static_cast<int>(handles_.size()); }
    int writeCount = 0;  // successful value writes
    int flushCount = 0;
    std::vector<std::string> log;  // "set <key>\<name>", "flush <key>", "delete <key>\<name>"

  private:
    struct Node;
    using NodePtr = std::shared_ptr<Node>;
    struct Node {
        std::string name;
        std::string path;  // root-relative, as created
        std::vector<std::pair<std::string, NodePtr>> children;
        std::vector<std::pair<std::string, RegValue>> values;
        bool deleted = false;
    };
    struct Handle {
        NodePtr node;
        bool isMachine = false;
        reg::Access access = reg::Access::ReadOnly;  // the rights the key was opened with
    };

    NodePtr RootFor(RegKey key, bool& isMachine) const;
    NodePtr Find(const NodePtr& from, const std::string& subKey) const;
    NodePtr FindPath(const std::string& path) const;
    NodePtr CreatePath(const NodePtr& from, const std::string& subKey);
    RegKey NewHandle(NodePtr node, bool isMachine, reg::Access access);
    bool DeniesWrites(const NodePtr& node, bool isMachine) const;
    Handle* Lookup(RegKey key);

    NodePtr machine_;
    NodePtr user_;
    std::map<RegKey, Handle> handles_;
    RegKey nextHandle_ = 0x100;
};
