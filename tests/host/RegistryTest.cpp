// TRegistry over the in-memory registry: keys, faults from outside, and no handle left open.
#include <gtest/gtest.h>

#include "platform/Registry.h"
#include "platform/headless/MemoryRegistry.h"

namespace {

const std::string kKey = "Software\\Sekundar";

class RegistryTest : public ::testing::Test {
  protected:
    MemoryRegistry memory;
    std::string MessageOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const ERegistryException& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(RegistryTest, ANewAccessorIsRootedAtTheUserWithFullAccessAndLazyWrites) {
    TRegistry registry(memory);
    EXPECT_EQ(registry.RootKey, reg::Root::CurrentUser);
    EXPECT_EQ(registry.Access, reg::Access::Full);
    EXPECT_TRUE(registry.LazyWrite);
    EXPECT_EQ(registry.CurrentKey(), 0u);
}

TEST_F(RegistryTest, OpenKeyFailsQuietlyAndLeavesNoKeyOpen) {
    TRegistry registry(memory);
    registry.RootKey = reg::Root::LocalMachine;
    EXPECT_FALSE(registry.OpenKey(kKey, false));
    EXPECT_EQ(registry.CurrentKey(), 0u);
    EXPECT_EQ(memory.openKeyCount(), 0);
    EXPECT_FALSE(registry.ValueExists("InetTime"));
    EXPECT_EQ(MessageOf([&] { registry.WriteFloat("InetTime", 1); }),
              "Failed to set data for 'InetTime'");
    EXPECT_EQ(MessageOf([&] { registry.ReadFloat("InetTime"); }),
              "Failed to get data for 'InetTime'");
}

TEST_F(RegistryTest, CreateKeyLeavesTheOpenKeyAloneAndReleasesItsHandle) {
    TRegistry registry(memory);
    registry.RootKey = reg::Root::LocalMachine;
    registry.CreateKey(kKey);
    EXPECT_TRUE(memory.HasKey(kKey));
    EXPECT_EQ(registry.CurrentKey(), 0u);
    EXPECT_EQ(memory.openKeyCount(), 0);
}

TEST_F(RegistryTest, AReadOnlyMachineKeyCanBeSeenButNotOpenedOrCreated) {
    memory.AddKey(kKey);
    memory.machineReadOnly = true;
    TRegistry registry(memory);
    registry.RootKey = reg::Root::LocalMachine;
    EXPECT_TRUE(registry.KeyExists(kKey));
    EXPECT_FALSE(registry.OpenKey(kKey, false));
    EXPECT_FALSE(registry.OpenKey(kKey, true));
    EXPECT_EQ(MessageOf([&] { registry.CreateKey(kKey); }), "Failed to create key " + kKey);
    EXPECT_EQ(memory.openKeyCount(), 0);
}

TEST_F(RegistryTest, AFailingCreateIsReportedWithTheKeyPath) {
    memory.failCreate = true;
    TRegistry registry(memory);
    registry.RootKey = reg::Root::LocalMachine;
    EXPECT_EQ(MessageOf([&] { registry.CreateKey(kKey); }),
              "Failed to create key Software\\Sekundar");
}

TEST_F(RegistryTest, AKeyDeletedFromOutsideFailsTheNextWrite) {
    TRegistry registry(memory);
    registry.RootKey = reg::Root::LocalMachine;
    ASSERT_TRUE(registry.OpenKey(kKey, true));
    memory.DeleteKey(kKey);
    EXPECT_EQ(MessageOf([&] { registry.WriteBool("Card", true); }),
              "Failed to set data for 'Card'");
    registry.CloseKey();
    EXPECT_FALSE(memory.HasKey(kKey));
}

TEST_F(RegistryTest, CloseKeyFlushesOnlyWithoutLazyWrite) {
    TRegistry registry(memory);
    registry.RootKey = reg::Root::LocalMachine;
    registry.OpenKey(kKey, true);
    registry.CloseKey();
    EXPECT_EQ(memory.flushCount, 0);
    registry.LazyWrite = false;
    registry.OpenKey(kKey, true);
    registry.CloseKey();
    registry.CloseKey();  // nothing open: nothing happens
    EXPECT_EQ(memory.flushCount, 1);
}

TEST_F(RegistryTest, FreeingTheAccessorClosesItsKey) {
    {
        TRegistry registry(memory);
        registry.RootKey = reg::Root::LocalMachine;
        registry.OpenKey(kKey, true);
        EXPECT_EQ(memory.openKeyCount(), 1);
    }
    EXPECT_EQ(memory.openKeyCount(), 0);
}

TEST_F(RegistryTest, ARelativePathStartsAtTheOpenKey) {
    TRegistry registry(memory);
    registry.RootKey = reg::Root::LocalMachine;
    registry.OpenKey("Software", true);
    registry.OpenKey("Sekundar", true);
    EXPECT_TRUE(memory.HasKey(kKey));
    registry.OpenKey("\\Other", true);
    EXPECT_TRUE(memory.HasKey("Other"));
}

}  // namespace
