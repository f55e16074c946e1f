// The in-memory registry: a tree of keys with case-insensitive names and typed values.
#include "platform/headless/MemoryRegistry.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

template <class List>
auto FindNamed(List& list, const std::string& name) {
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& entry) { return SameName(entry.first, name); });
}

}  // namespace

MemoryRegistry::MemoryRegistry() {
    Clear();
}

void MemoryRegistry::Clear() {
    machine_ = std::make_shared<Node>();
    user_ = std::make_shared<Node>();
    handles_.clear();
    machineReadOnly = false;
    failCreate = false;
    readOnlyKeys.clear();
    writeCount = 0;
    flushCount = 0;
    log.clear();
}

MemoryRegistry::NodePtr MemoryRegistry::RootFor(RegKey key, bool& isMachine) const {
    isMachine = false;
    if (key == reg::RootKeyOf(reg::Root::LocalMachine)) {
        isMachine = true;
        return machine_;
    }
    if (key == reg::RootKeyOf(reg::Root::CurrentUser))
        return user_;
    const auto found = handles_.find(key);
    if (found == handles_.end() || found->second.node->deleted)
        return nullptr;
    isMachine = found->second.isMachine;
    return found->second.node;
}

MemoryRegistry::NodePtr MemoryRegistry::Find(const NodePtr& from, const std::string& subKey) const {
    NodePtr node = from;
    for (const auto& part : SplitPath(subKey)) {
        const auto child = FindNamed(node->children, part);
        if (child == node->children.end())
            return nullptr;
        node = child->second;
    }
    return node;
}

MemoryRegistry::NodePtr MemoryRegistry::FindPath(const std::string& path) const {
    if (path.rfind("HKCU\\", 0) == 0)
        return Find(user_, path.substr(5));
    return Find(machine_, path);
}

MemoryRegistry::NodePtr MemoryRegistry::CreatePath(const NodePtr& from, const std::string& subKey) {
    NodePtr node = from;
    for (const auto& part : SplitPath(subKey)) {
        const auto child = FindNamed(node->children, part);
        if (child != node->children.end()) {
            node = child->second;
            continue;
        }
        auto created = std::make_shared<Node>();
        created->name = part;
        created->path = node->path.empty() ? part : node->path + "\\" + part;
        node->children.emplace_back(part, created);
        node = created;
    }
    return node;
}

RegKey MemoryRegistry::NewHandle(NodePtr node, bool isMachine, reg::Access access) {
    const RegKey key = nextHandle_++;
    handles_[key] = Handle{std::move(node), isMachine, access};
    return key;
}

bool MemoryRegistry::DeniesWrites(const NodePtr& node, bool isMachine) const {
    if (!isMachine)
        return false;
    if (machineReadOnly)
        return true;
    return std::any_of(readOnlyKeys.begin(), readOnlyKeys.end(),
                       [&](const std::string& path) { return FindPath(path) == node; });
}

MemoryRegistry::Handle* MemoryRegistry::Lookup(RegKey key) {
    const auto found = handles_.find(key);
    return found == handles_.end() ? nullptr : &found->second;
}

reg::Status MemoryRegistry::OpenKey(RegKey parent, const std::string& subKey, reg::Access access,
                                    RegKey& out) {
    bool isMachine = false;
    const NodePtr base = RootFor(parent, isMachine);
    if (!base)
        return reg::Status::Failed;
    const NodePtr node = Find(base, subKey);
    if (!node)
        return reg::Status::NotFound;
    if (access == reg::Access::Full && DeniesWrites(node, isMachine))
        return reg::Status::AccessDenied;
    out = NewHandle(node, isMachine, access);
    return reg::Status::Ok;
}

reg::Status MemoryRegistry::CreateKey(RegKey parent, const std::string& subKey, reg::Access access,
                                      RegKey& out) {
    bool isMachine = false;
    const NodePtr base = RootFor(parent, isMachine);
    if (!base)
        return reg::Status::Failed;
    if (failCreate)
        return reg::Status::Failed;
    if (isMachine && machineReadOnly)
        return reg::Status::AccessDenied;
    if (const NodePtr existing = Find(base, subKey); existing && DeniesWrites(existing, isMachine))
        return reg::Status::AccessDenied;
    out = NewHandle(CreatePath(base, subKey), isMachine, access);
    return reg::Status::Ok;
}

reg::Status MemoryRegistry::QueryValue(RegKey key, const std::string& name, reg::ValueType& type,
                                       std::vector<std::uint8_t>* data, std::size_t capacity) {
    const Handle* handle = Lookup(key);
    if (handle == nullptr)
        return reg::Status::Failed;
    if (handle->node->deleted)
        return reg::Status::Failed;
    const auto found = FindNamed(handle->node->values, name);
    if (found == handle->node->values.end())
        return reg::Status::NotFound;
    type = found->second.type;
    if (data == nullptr)
        return reg::Status::Ok;
    if (found->second.data.size() > capacity)
        return reg::Status::MoreData;
    *data = found->second.data;
    return reg::Status::Ok;
}

reg::Status MemoryRegistry::SetValue(RegKey key, const std::string& name, reg::ValueType type,
                                     const std::vector<std::uint8_t>& data) {
    const Handle* handle = Lookup(key);
    if (handle == nullptr || handle->node->deleted)
        return reg::Status::Failed;
    if (handle->access != reg::Access::Full)
        return reg::Status::AccessDenied;
    auto& values = handle->node->values;
    const auto found = FindNamed(values, name);
    if (found == values.end()) {
        values.emplace_back(name, RegValue{type, data});
    } else {
        found->second = RegValue{type, data};
    }
    ++writeCount;
    log.push_back("set " + handle->node->path + "\\" + name);
    return reg::Status::Ok;
}

reg::Status MemoryRegistry::DeleteValue(RegKey key, const std::string& name) {
    const Handle* handle = Lookup(key);
    if (handle == nullptr || handle->node->deleted)
        return reg::Status::Failed;
    if (handle->access != reg::Access::Full)
        return reg::Status::AccessDenied;
    auto& values = handle->node->values;
    const auto found = FindNamed(values, name);
    if (found == values.end())
        return reg::Status::NotFound;
    values.erase(found);
    log.push_back("delete " + handle->node->path + "\\" + name);
    return reg::Status::Ok;
}

reg::Status MemoryRegistry::EnumValueNames(RegKey key, std::vector<std::string>& names) {
    const Handle* handle = Lookup(key);
    if (handle == nullptr || handle->node->deleted)
        return reg::Status::Failed;
    names.clear();
    for (const auto& [name, value] : handle->node->values)
        names.push_back(name);
    return reg::Status::Ok;
}

reg::Status MemoryRegistry::FlushKey(RegKey key) {
    const Handle* handle = Lookup(key);
    if (handle == nullptr)
        return reg::Status::Failed;
    ++flushCount;
    log.push_back("flush " + handle->node->path);
    return reg::Status::Ok;
}

void MemoryRegistry::CloseKey(RegKey key) {
    handles_.erase(key);
}

void MemoryRegistry::SetRaw(const std::string& path, const std::string& name, reg::ValueType type,
                            std::vector<std::uint8_t> data) {
    const bool user = path.rfind("HKCU\\", 0) == 0;
    const NodePtr node = CreatePath(user ? user_ : machine_, user ? path.substr(5) : path);
    const auto found = FindNamed(node->values, name);
    if (found == node->values.end()) {
        node->values.emplace_back(name, RegValue{type, std::move(data)});
    } else {
        found->second = RegValue{type, std::move(data)};
    }
}

std::optional<RegValue> MemoryRegistry::Raw(const std::string& path,
                                            const std::string& name) const {
    const NodePtr node = FindPath(path);
    if (!node)
        return std::nullopt;
    const auto found = FindNamed(node->values, name);
    if (found == node->values.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> MemoryRegistry::ValueNames(const std::string& path) const {
    std::vector<std::string> names;
    if (const NodePtr node = FindPath(path)) {
        for (const auto& [name, value] : node->values)
            names.push_back(name);
    }
    return names;
}

bool MemoryRegistry::HasKey(const std::string& path) const {
    return FindPath(path) != nullptr;
}

void MemoryRegistry::AddKey(const std::string& path) {
    const bool user = path.rfind("HKCU\\", 0) == 0;
    CreatePath(user ? user_ : machine_, user ? path.substr(5) : path);
}

void MemoryRegistry::DeleteKey(const std::string& path) {
    const auto parts = SplitPath(path.rfind("HKCU\\", 0) == 0 ? path.substr(5) : path);
    if (parts.empty())
        return;
    NodePtr parent = path.rfind("HKCU\\", 0) == 0 ? user_ : machine_;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const auto child = FindNamed(parent->children, parts[i]);
        if (child == parent->children.end())
            return;
        parent = child->second;
    }
    const auto target = FindNamed(parent->children, parts.back());
    if (target == parent->children.end())
        return;
    const std::function<void(const NodePtr&)> markDeleted = [&](const NodePtr& node) {
        node->deleted = true;
        for (const auto& [name, child] : node->children)
            markDeleted(child);
    };
    markDeleted(target->second);
    parent->children.erase(target);
}
