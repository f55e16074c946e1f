// The registry parity cases over the in-memory registry of the headless backend.
#include "platform/headless/MemoryRegistry.h"
#include "tests/common/RegistryParity.h"

namespace {

const std::string kScratchPath = "HKCU\\" + kScratchKey;

class MemoryRegistryBed : public RegistryBed {
  public:
    RegistryApi& Api() override { return memory_; }
    void Clear() override {
        memory_.Clear();
        memory_.AddKey(kScratchPath);
    }
    void Remove() override { memory_.Clear(); }
    void PutRaw(const std::string& name, const registry_cases::RawValue& value) override {
        memory_.SetRaw(kScratchPath, name, value.type, value.data);
    }
    std::optional<registry_cases::RawValue> GetRaw(const std::string& name) override {
        const auto value = memory_.Raw(kScratchPath, name);
        if (!value)
            return std::nullopt;
        return registry_cases::RawValue{value->type, value->data};
    }
    bool HasSubKey(const std::string& name) override {
        return memory_.HasKey(kScratchPath + "\\" + name);
    }
    void DeleteSubKey(const std::string& name) override {
        memory_.DeleteKey(kScratchPath + "\\" + name);
    }

  private:
    MemoryRegistry memory_;
};

}  // namespace

std::unique_ptr<RegistryBed> MakeRegistryBed() {
    return std::make_unique<MemoryRegistryBed>();
}
