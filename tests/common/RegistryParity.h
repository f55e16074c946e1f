// The registry accessor over one registry: the same tests for the in-memory and the real one.
// A test program includes this once and defines MakeRegistryBed() for its registry.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Registry.h"
#include "tests/common/RecordingRegistry.h"
#include "tests/common/RegistryCases.h"

// A scratch key below HKEY_CURRENT_USER, with raw access that goes around the accessor.
class RegistryBed {
  public:
    virtual ~RegistryBed() = default;
    virtual RegistryApi& Api() = 0;
    // Makes the scratch key exist and hold nothing.
    virtual void Clear() = 0;
    // Removes everything the tests made.
    virtual void Remove() = 0;
    virtual void PutRaw(const std::string& name, const registry_cases::RawValue& value) = 0;
    virtual std::optional<registry_cases::RawValue> GetRaw(const std::string& name) = 0;
    virtual bool HasSubKey(const std::string& name) = 0;
    // Deletes a sub-key of the scratch key behind the accessor's back.
    virtual void DeleteSubKey(const std::string& name) = 0;
};

std::unique_ptr<RegistryBed> MakeRegistryBed();

inline const std::string kScratchKey = "Software\\SekundarTest\\Parity";
inline const std::string kScratchRoot = "Software\\SekundarTest";

class RegistryParity : public ::testing::Test {
  protected:
    void SetUp() override {
        bed = MakeRegistryBed();
        bed->Clear();
        recorder = std::make_unique<RecordingRegistry>(bed->Api());
    }

    // Every accessor of a test is gone by now: none may have left a key open.
    void TearDown() override {
        EXPECT_TRUE(recorder->open.empty()) << recorder->open.size() << " key(s) left open";
        EXPECT_FALSE(recorder->closedUnknown);
        bed->Remove();
    }

    std::unique_ptr<TRegistry> NewAccessor() {
        auto registry = std::make_unique<TRegistry>(*recorder);
        registry->RootKey = reg::Root::CurrentUser;
        return registry;
    }

    std::unique_ptr<TRegistry> OpenScratch() {
        auto registry = NewAccessor();
        EXPECT_TRUE(registry->OpenKey(kScratchKey, false));
        return registry;
    }

    static std::string MessageOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const ERegistryException& error) {
            return error.what();
        }
        return "no error";
    }

    std::unique_ptr<RegistryBed> bed;
    std::unique_ptr<RecordingRegistry> recorder;
};

using registry_cases::RawValue;

class RegistryRead : public RegistryParity,
                     public ::testing::WithParamInterface<registry_cases::ReadCase> {};

TEST_P(RegistryRead, GivesTheValueOrTheExactMessage) {
    using registry_cases::ReadAs;
    const auto& c = GetParam();
    const std::string& name = registry_cases::NameRead(c.read);
    if (c.stored)
        bed->PutRaw(name, *c.stored);
    const auto registry = OpenScratch();
    if (c.read == ReadAs::Bool) {
        bool result = !c.boolResult;
        EXPECT_EQ(MessageOf([&] { result = registry->ReadBool(name); }),
                  c.error.value_or("no error"));
        if (!c.error) {
            EXPECT_EQ(result, c.boolResult);
        }
    } else if (c.read == ReadAs::Float) {
        double result = 0;
        EXPECT_EQ(MessageOf([&] { result = registry->ReadFloat(name); }),
                  c.error.value_or("no error"));
        if (!c.error) {
            std::vector<std::uint8_t> bytes(sizeof result);
            std::memcpy(bytes.data(), &result, sizeof result);
            EXPECT_EQ(bytes, c.stored->data);
        }
    } else {
        std::string result = "unread";
        EXPECT_EQ(MessageOf([&] {
                      result = registry->ReadString(name, registry_cases::kStringCapacity);
                  }),
                  c.error.value_or("no error"));
        if (!c.error) {
            EXPECT_EQ(result, c.textResult);
        }
    }
    // A read, failing or not, leaves the stored value as it was.
    EXPECT_EQ(bed->GetRaw(name), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegistryRead, ::testing::ValuesIn(registry_cases::ReadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryParity, EveryBadTypeAndSizeGivesItsMessageAndStaysAsStored) {
    using registry_cases::ReadAs;
    for (const ReadAs read : {ReadAs::Bool, ReadAs::Float}) {
        const std::string name =
            read == ReadAs::Bool ? registry_cases::kBoolName : registry_cases::kFloatName;
        for (const reg::ValueType type : registry_cases::kEveryType) {
            for (const std::size_t size : registry_cases::kAwkwardSizes) {
                const auto message = registry_cases::BadValueMessage(read, name, type, size);
                if (!message)
                    continue;
                SCOPED_TRACE(name + " of type " + std::to_string(static_cast<int>(type)) +
                             " with " + std::to_string(size) + " bytes");
                const RawValue stored{type, std::vector<std::uint8_t>(size, 0x5A)};
                bed->PutRaw(name, stored);
                const auto registry = OpenScratch();
                EXPECT_EQ(MessageOf([&] {
                              if (read == ReadAs::Bool)
                                  registry->ReadBool(name);
                              else
                                  registry->ReadFloat(name);
                          }),
                          *message);
                EXPECT_EQ(bed->GetRaw(name), stored);
            }
        }
    }
}

class RegistryWrite : public RegistryParity,
                      public ::testing::WithParamInterface<registry_cases::WriteCase> {};

TEST_P(RegistryWrite, StoresTheExactTypeAndBytesOverAnyOldValue) {
    using Op = registry_cases::WriteCase::Op;
    const auto& c = GetParam();
    bed->PutRaw("Value", registry_cases::Binary(std::vector<std::uint8_t>(12, 0xAA)));
    const auto registry = OpenScratch();
    switch (c.op) {
        case Op::Bool:
            registry->WriteBool("Value", c.flag);
            break;
        case Op::Float:
            registry->WriteFloat("Value", c.number);
            break;
        case Op::String:
            registry->WriteString("Value", c.text);
            break;
    }
    EXPECT_EQ(bed->GetRaw("Value"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegistryWrite, ::testing::ValuesIn(registry_cases::WriteCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryParity, WithNoKeyOpenEveryReadAndWriteFails) {
    bed->PutRaw("Card", registry_cases::Dword(1));
    const auto registry = NewAccessor();
    EXPECT_EQ(registry->CurrentKey(), 0u);
    EXPECT_EQ(MessageOf([&] { registry->ReadBool("Card"); }), "Failed to get data for 'Card'");
    EXPECT_EQ(MessageOf([&] { registry->ReadFloat("Card"); }), "Failed to get data for 'Card'");
    EXPECT_EQ(MessageOf([&] { registry->ReadString("Card", 64); }),
              "Failed to get data for 'Card'");
    EXPECT_EQ(MessageOf([&] { registry->WriteBool("Card", false); }),
              "Failed to set data for 'Card'");
    EXPECT_EQ(MessageOf([&] { registry->WriteFloat("Card", 0); }), "Failed to set data for 'Card'");
    EXPECT_EQ(MessageOf([&] { registry->WriteString("Card", "0"); }),
              "Failed to set data for 'Card'");
    EXPECT_FALSE(registry->ValueExists("Card"));
    EXPECT_FALSE(registry->DeleteValue("Card"));
    EXPECT_EQ(bed->GetRaw("Card"), registry_cases::Dword(1));
}

TEST_F(RegistryParity, OpeningAMissingKeyFailsQuietlyAndLeavesNoKeyOpen) {
    const auto registry = NewAccessor();
    EXPECT_FALSE(registry->OpenKey(kScratchKey + "\\Missing", false));
    EXPECT_EQ(registry->CurrentKey(), 0u);
    EXPECT_TRUE(recorder->open.empty());
    EXPECT_FALSE(bed->HasSubKey("Missing"));
}

TEST_F(RegistryParity, OpeningWithCreateMakesTheKey) {
    const auto registry = NewAccessor();
    EXPECT_TRUE(registry->OpenKey(kScratchKey + "\\Made", true));
    EXPECT_NE(registry->CurrentKey(), 0u);
    EXPECT_TRUE(bed->HasSubKey("Made"));
}

TEST_F(RegistryParity, PathsWithoutALeadingBackslashStartAtTheOpenKey) {
    const auto registry = OpenScratch();
    EXPECT_TRUE(registry->OpenKey("Child", true));
    EXPECT_TRUE(bed->HasSubKey("Child"));
    EXPECT_TRUE(registry->OpenKey("\\" + kScratchKey, false));
    registry->WriteBool("Card", true);
    EXPECT_EQ(bed->GetRaw("Card"), registry_cases::Dword(1));
    EXPECT_EQ(recorder->open.size(), 1u);
}

TEST_F(RegistryParity, CreateKeyKeepsTheOpenKeyAndReleasesTheNewOne) {
    const auto registry = OpenScratch();
    const RegKey open = registry->CurrentKey();
    registry->CreateKey("Sub");
    EXPECT_TRUE(bed->HasSubKey("Sub"));
    EXPECT_EQ(registry->CurrentKey(), open);
    EXPECT_EQ(recorder->open.size(), 1u);
}

TEST_F(RegistryParity, AKeyOpenedForReadingOnlyCanBeReadButNotChanged) {
    bed->PutRaw("Card", registry_cases::Dword(1));
    const auto registry = NewAccessor();
    registry->Access = reg::Access::ReadOnly;
    ASSERT_TRUE(registry->OpenKey(kScratchKey, false));
    EXPECT_TRUE(registry->ReadBool("Card"));
    EXPECT_EQ(MessageOf([&] { registry->WriteBool("Card", false); }),
              "Failed to set data for 'Card'");
    EXPECT_FALSE(registry->DeleteValue("Card"));
    EXPECT_EQ(bed->GetRaw("Card"), registry_cases::Dword(1));
}

// Windows also refuses sub-keys below a key opened for reading only, but Wine does not; a key
// deleted while it is open fails the create on both.
TEST_F(RegistryParity, AKeyDeletedWhileOpenTakesNoSubKeysAndNoValues) {
    const auto registry = NewAccessor();
    ASSERT_TRUE(registry->OpenKey(kScratchKey + "\\Doomed", true));
    bed->DeleteSubKey("Doomed");
    EXPECT_EQ(MessageOf([&] { registry->CreateKey("Sub"); }), "Failed to create key Sub");
    EXPECT_EQ(MessageOf([&] { registry->WriteFloat("InetTime", 0); }),
              "Failed to set data for 'InetTime'");
    EXPECT_EQ(MessageOf([&] { registry->ReadFloat("InetTime"); }),
              "Failed to get data for 'InetTime'");
    EXPECT_FALSE(registry->ValueExists("InetTime"));
    EXPECT_FALSE(bed->HasSubKey("Doomed"));
}

TEST_F(RegistryParity, KeyExistsOnlyLooksAndKeepsTheOpenKey) {
    const auto registry = OpenScratch();
    const RegKey open = registry->CurrentKey();
    EXPECT_TRUE(registry->KeyExists("\\" + kScratchKey));
    EXPECT_FALSE(registry->KeyExists("\\" + kScratchKey + "\\Missing"));
    EXPECT_FALSE(bed->HasSubKey("Missing"));
    EXPECT_EQ(registry->CurrentKey(), open);
    EXPECT_EQ(recorder->open.size(), 1u);
}

TEST_F(RegistryParity, ValueExistsWhateverTheTypeAndSizeAndLetterCase) {
    bed->PutRaw("Empty", registry_cases::RawValue{reg::ValueType::None, {}});
    bed->PutRaw("NoBytes", registry_cases::Binary({}));
    bed->PutRaw("Text", registry_cases::StringOne());
    bed->PutRaw("Card", registry_cases::Dword(0));
    const auto registry = OpenScratch();
    for (const char* name : {"Empty", "NoBytes", "Text", "Card", "CARD"})
        EXPECT_TRUE(registry->ValueExists(name)) << name;
    EXPECT_FALSE(registry->ValueExists("Missing"));
}

TEST_F(RegistryParity, StringsReadBackAsTheyWereWrittenAndOtherValuesAreRefused) {
    using registry_cases::GetDataFailed;
    using registry_cases::InvalidType;
    struct Case {
        const char* name;  // also the value's name
        std::optional<RawValue> stored;
        std::string text;
        std::string (*error)(const std::string&) = nullptr;
    };
    const std::vector<std::uint8_t> lines = {'S', 0, '\n', 0, 'D', 0, 0, 0};
    const Case cases[] = {
        {"OneLine", RawValue{reg::ValueType::String, {'1', 0, 0, 0}}, "1"},
        {"Lines", RawValue{reg::ValueType::String, lines}, "S\nD"},
        {"Expandable", RawValue{reg::ValueType::ExpandString, lines}, "S\nD"},
        {"NoTerminator", RawValue{reg::ValueType::String, {'a', 0, 'b', 0}}, "ab"},
        {"UpToTheFirstTerminator", RawValue{reg::ValueType::String, {'a', 0, 0, 0, 'b', 0}}, "a"},
        {"Empty", RawValue{reg::ValueType::String, {}}, ""},
        {"OddSize", RawValue{reg::ValueType::String, {'a', 0, 'b'}}, "", InvalidType},
        {"Binary", registry_cases::Binary(lines), "", InvalidType},
        {"Dword", registry_cases::Dword(1), "", InvalidType},
        {"LargerThanAsked", RawValue{reg::ValueType::String, std::vector<std::uint8_t>(66, 'a')},
         "", GetDataFailed},
        {"Missing", std::nullopt, "", GetDataFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            bed->PutRaw(c.name, *c.stored);
        const auto registry = OpenScratch();
        std::string text;
        EXPECT_EQ(MessageOf([&] { text = registry->ReadString(c.name, 64); }),
                  c.error ? c.error(c.name) : "no error");
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(bed->GetRaw(c.name), c.stored);
    }
    const auto registry = OpenScratch();
    registry->WriteString("Text", "Путь\nS 15 09:05:00 +0300 s 7200\n");
    EXPECT_EQ(registry->ReadString("Text"), "Путь\nS 15 09:05:00 +0300 s 7200\n");
}

TEST_F(RegistryParity, ValueNamesAreEveryValueOfTheOpenKeyAsSpelled) {
    bed->PutRaw("Card", registry_cases::Dword(1));
    bed->PutRaw("2026-01", registry_cases::StringOne());
    bed->PutRaw("Пусто", registry_cases::Binary({}));
    const auto registry = OpenScratch();
    registry->OpenKey("Child", true);  // sub-keys are no values
    registry->OpenKey("\\" + kScratchKey, false);
    auto names = registry->GetValueNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"2026-01", "Card", "Пусто"}));
    registry->OpenKey("Child", false);
    EXPECT_TRUE(registry->GetValueNames().empty());
    EXPECT_TRUE(NewAccessor()->GetValueNames().empty());  // no key open

    const auto doomed = NewAccessor();
    ASSERT_TRUE(doomed->OpenKey(kScratchKey + "\\Doomed", true));
    doomed->WriteBool("Card", true);
    bed->DeleteSubKey("Doomed");
    EXPECT_TRUE(doomed->GetValueNames().empty());
}

TEST_F(RegistryParity, DeleteValueTellsWhetherThereWasOne) {
    bed->PutRaw("Sekundar", registry_cases::StringOne());
    const auto registry = OpenScratch();
    EXPECT_TRUE(registry->DeleteValue("Sekundar"));
    EXPECT_EQ(bed->GetRaw("Sekundar"), std::nullopt);
    EXPECT_FALSE(registry->DeleteValue("Sekundar"));
}

TEST_F(RegistryParity, CloseKeyFlushesOnlyWhenWritesAreNotLazy) {
    const auto lazy = OpenScratch();
    lazy->WriteBool("Card", true);
    lazy->CloseKey();
    EXPECT_TRUE(recorder->flushes.empty());

    const auto eager = OpenScratch();
    eager->LazyWrite = false;
    const RegKey key = eager->CurrentKey();
    eager->WriteBool("Card", false);
    eager->CloseKey();
    ASSERT_EQ(recorder->flushes.size(), 1u);
    EXPECT_EQ(recorder->flushes[0].key, key);
    EXPECT_EQ(recorder->flushes[0].status, reg::Status::Ok);
    EXPECT_EQ(eager->CurrentKey(), 0u);
    EXPECT_EQ(bed->GetRaw("Card"), registry_cases::Dword(0));

    eager->CloseKey();  // with no key open: nothing to flush or close
    EXPECT_EQ(recorder->flushes.size(), 1u);
    EXPECT_TRUE(recorder->open.empty());
}
