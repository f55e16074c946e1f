// TRegistry over the backend's registry interface: key handling, typed reads and writes.
#include "platform/Registry.h"

#include <algorithm>
#include <cstring>

#include "platform/Utf.h"

RegKeyHandle::RegKeyHandle(RegKeyHandle&& other) noexcept : api_(other.api_), key_(other.key_) {
    other.key_ = 0;
}

RegKeyHandle& RegKeyHandle::operator=(RegKeyHandle&& other) noexcept {
    if (this != &other) {
        reset();
        api_ = other.api_;
        key_ = other.key_;
        other.key_ = 0;
    }
    return *this;
}

void RegKeyHandle::reset() {
    if (key_ != 0 && api_ != nullptr)
        api_->CloseKey(key_);
    key_ = 0;
}

TRegistry::TRegistry() : TRegistry(PlatformRegistry()) {}

TRegistry::TRegistry(RegistryApi& api) : api_(api) {}

namespace {

bool IsRelative(const std::string& key) {
    return key.empty() || key.front() != '\\';
}

std::string WithoutLeadingBackslash(const std::string& key) {
    return IsRelative(key) ? key : key.substr(1);
}

}  // namespace

// A relative path starts at the open key when there is one, otherwise at the root.
RegKey TRegistry::BaseKeyFor(const std::string& key) const {
    if (current_ && IsRelative(key))
        return current_.get();
    return reg::RootKeyOf(RootKey);
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    const std::string path = WithoutLeadingBackslash(key);
    RegKey opened = 0;
    lastStatus_ = canCreate ? api_.CreateKey(BaseKeyFor(key), path, Access, opened)
                            : api_.OpenKey(BaseKeyFor(key), path, Access, opened);
    if (lastStatus_ != reg::Status::Ok)
        return false;
    CloseKey();
    current_ = RegKeyHandle(&api_, opened);
    return true;
}

void TRegistry::CreateKey(const std::string& key) {
    RegKey created = 0;
    if (api_.CreateKey(BaseKeyFor(key), WithoutLeadingBackslash(key), Access, created) !=
        reg::Status::Ok) {
        throw ERegistryException(FormatMessage1(SRegCreateFailed, key));
    }
    RegKeyHandle release(&api_, created);
}

bool TRegistry::KeyExists(const std::string& key) {
    RegKey opened = 0;
    if (api_.OpenKey(BaseKeyFor(key), WithoutLeadingBackslash(key), reg::Access::ReadOnly,
                     opened) != reg::Status::Ok) {
        return false;
    }
    RegKeyHandle release(&api_, opened);
    return true;
}

bool TRegistry::ValueExists(const std::string& name) {
    if (!current_)
        return false;
    reg::ValueType type = reg::ValueType::None;
    return api_.QueryValue(current_.get(), name, type, nullptr, 0) == reg::Status::Ok;
}

std::vector<std::uint8_t> TRegistry::GetData(const std::string& name, std::size_t capacity,
                                             reg::ValueType& type) {
    std::vector<std::uint8_t> data;
    if (!current_ ||
        api_.QueryValue(current_.get(), name, type, &data, capacity) != reg::Status::Ok)
        throw ERegistryException(FormatMessage1(SRegGetDataFailed, name));
    return data;
}

void TRegistry::PutData(const std::string& name, reg::ValueType type,
                        const std::vector<std::uint8_t>& data) {
    if (!current_ || api_.SetValue(current_.get(), name, type, data) != reg::Status::Ok)
        throw ERegistryException(FormatMessage1(SRegSetDataFailed, name));
}

bool TRegistry::ReadBool(const std::string& name) {
    return ReadInteger(name) != 0;
}

void TRegistry::WriteBool(const std::string& name, bool value) {
    WriteInteger(name, value ? 1 : 0);
}

int TRegistry::ReadInteger(const std::string& name) {
    reg::ValueType type = reg::ValueType::None;
    const auto data = GetData(name, 4, type);
    if (type != reg::ValueType::Dword)
        throw ERegistryException(FormatMessage1(SInvalidRegType, name));
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < data.size(); ++i)
        value |= std::uint32_t(data[i]) << (8 * i);
    return static_cast<int>(value);
}

void TRegistry::WriteInteger(const std::string& name, int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    PutData(name, reg::ValueType::Dword,
            {std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16),
             std::uint8_t(bits >> 24)});
}

double TRegistry::ReadFloat(const std::string& name) {
    reg::ValueType type = reg::ValueType::None;
    const auto data = GetData(name, sizeof(double), type);
    if (type != reg::ValueType::Binary || data.size() != sizeof(double))
        throw ERegistryException(FormatMessage1(SInvalidRegType, name));
    double value = 0;
    std::memcpy(&value, data.data(), sizeof value);
    return value;
}

void TRegistry::WriteFloat(const std::string& name, double value) {
    std::vector<std::uint8_t> data(sizeof value);
    std::memcpy(data.data(), &value, sizeof value);
    PutData(name, reg::ValueType::Binary, data);
}

// Strings are stored as UTF-16LE with their terminator, as the wide registry calls keep them.
void TRegistry::WriteString(const std::string& name, const std::string& text) {
    const std::u16string units = Utf8ToUtf16(text);
    std::vector<std::uint8_t> data;
    data.reserve(2 * units.size() + 2);
    for (const char16_t unit : units) {
        data.push_back(std::uint8_t(unit & 0xFF));
        data.push_back(std::uint8_t(unit >> 8));
    }
    data.insert(data.end(), {0, 0});
    PutData(name, reg::ValueType::String, data);
}

// A REG_SZ or REG_EXPAND_SZ as its UTF-16 units, terminators and all.
std::u16string TRegistry::GetUnits(const std::string& name, std::size_t capacity) {
    reg::ValueType type = reg::ValueType::None;
    const auto data = GetData(name, capacity, type);
    if ((type != reg::ValueType::String && type != reg::ValueType::ExpandString) ||
        data.size() % 2 != 0)
        throw ERegistryException(FormatMessage1(SInvalidRegType, name));
    std::u16string units;
    units.reserve(data.size() / 2);
    for (std::size_t i = 0; i < data.size(); i += 2)
        units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    return units;
}

std::string TRegistry::ReadString(const std::string& name, std::size_t capacity) {
    std::u16string units = GetUnits(name, capacity);
    units.resize(std::min(units.find(u'\0'), units.size()));
    return Utf16ToUtf8(units);
}

std::string TRegistry::ReadWholeString(const std::string& name, std::size_t capacity) {
    std::u16string units = GetUnits(name, capacity);
    while (!units.empty() && units.back() == 0)
        units.pop_back();
    return Utf16ToUtf8(units);
}

int TRegistry::GetDataSize(const std::string& name) {
    reg::ValueType type = reg::ValueType::None;
    std::vector<std::uint8_t> data;
    if (!current_ ||
        api_.QueryValue(current_.get(), name, type, &data, kStringCapacity) != reg::Status::Ok)
        return -1;
    return static_cast<int>(data.size());
}

std::vector<std::string> TRegistry::GetValueNames() {
    std::vector<std::string> names;
    if (!current_ || api_.EnumValueNames(current_.get(), names) != reg::Status::Ok)
        names.clear();
    return names;
}

bool TRegistry::DeleteValue(const std::string& name) {
    return current_ && api_.DeleteValue(current_.get(), name) == reg::Status::Ok;
}

void TRegistry::CloseKey() {
    if (!current_)
        return;
    if (!LazyWrite)
        api_.FlushKey(current_.get());
    current_.reset();
}
