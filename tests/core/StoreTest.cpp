// The store's typed reads and writes and the autostart entry, over the in-memory registry.
#include <gtest/gtest.h>

#include <limits>

#include "core/Autostart.h"
#include "core/Store.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/core/TimeBytes.h"

namespace {

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Headless().Reset(); }
    MemoryRegistry& registry = Headless().registry;

    // Runs `load` on the opened program key, as the forms do.
    template <class Load>
    auto WithProgramKey(Load load) {
        TRegistry accessor;
        OpenProgramKey(accessor);
        return load(accessor);
    }
};

TEST_F(StoreTest, AMissingTimeIsStoredAsZero) {
    EXPECT_EQ(WithProgramKey([](TRegistry& r) { return LoadTime(r, kInetTimeValue); }), 0.0);
    EXPECT_EQ(registry.Raw(kProgramKey, kInetTimeValue)->data, Bytes(0.0));
}

TEST_F(StoreTest, AnyFiniteTimeOfZeroOrMoreIsReadBackExactly) {
    for (const double value : {0.5, 0.0, -0.0, 1e300, std::numeric_limits<double>::denorm_min()}) {
        registry.SetRaw(kProgramKey, kCardNowTimeValue, reg::ValueType::Binary, Bytes(value));
        EXPECT_EQ(WithProgramKey([](TRegistry& r) { return LoadTime(r, kCardNowTimeValue); }),
                  value);
    }
}

TEST_F(StoreTest, ATimeThatIsNoFiniteNumberOrBelowZeroIsReportedAsTheWrongTypeAndKept) {
    for (const double value :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::signaling_NaN(),
          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), -0.5,
          -std::numeric_limits<double>::denorm_min()}) {
        SCOPED_TRACE(value);
        registry.SetRaw(kProgramKey, kCardAllTimeValue, reg::ValueType::Binary, Bytes(value));
        const int writes = registry.writeCount;
        try {
            WithProgramKey([](TRegistry& r) { return LoadTime(r, kCardAllTimeValue); });
            ADD_FAILURE() << "no error";
        } catch (const ERegistryException& error) {
            EXPECT_STREQ(error.what(), "Invalid data type for 'CardAllTime'");
        }
        EXPECT_EQ(registry.Raw(kProgramKey, kCardAllTimeValue)->data, Bytes(value));
        EXPECT_EQ(registry.writeCount, writes);
    }
}

TEST_F(StoreTest, AMissingModeIsStoredAsPerSecondAndNoneIsGiven) {
    EXPECT_EQ(WithProgramKey([](TRegistry& r) { return LoadCardMode(r); }), std::nullopt);
    EXPECT_EQ(registry.Raw(kProgramKey, kCardValue)->type, reg::ValueType::Dword);
    EXPECT_EQ(WithProgramKey([](TRegistry& r) { return LoadCardMode(r); }), false);
    WithProgramKey([](TRegistry& r) {
        StoreCardMode(r, true);
        return 0;
    });
    EXPECT_EQ(WithProgramKey([](TRegistry& r) { return LoadCardMode(r); }), true);
}

// The accessor reads a short DWORD as a number; the mode must be the four bytes it writes.
TEST_F(StoreTest, AModeThatIsNoFourByteDwordIsReportedAsTheWrongTypeAndKept) {
    for (const auto& data : std::vector<std::vector<std::uint8_t>>{{}, {1}, {1, 0, 0}}) {
        SCOPED_TRACE(data.size());
        registry.SetRaw(kProgramKey, kCardValue, reg::ValueType::Dword, data);
        const int writes = registry.writeCount;
        try {
            WithProgramKey([](TRegistry& r) { return LoadCardMode(r); });
            ADD_FAILURE() << "no error";
        } catch (const ERegistryException& error) {
            EXPECT_STREQ(error.what(), "Invalid data type for 'Card'");
        }
        EXPECT_EQ(registry.Raw(kProgramKey, kCardValue)->data, data);
        EXPECT_EQ(registry.writeCount, writes);
    }
}

TEST_F(StoreTest, AStoredTimeOpensAndCreatesTheProgramKey) {
    StoreTime(kInetTimeValue, 0.75);
    EXPECT_EQ(registry.Raw(kProgramKey, kInetTimeValue)->data, Bytes(0.75));
}

TEST_F(StoreTest, TheFirstStartIsTheMissingKeyAndWritesTheAutostartEntry) {
    Headless().exeName = "C:\\Prog\\S.exe";
    TRegistry accessor;
    accessor.RootKey = reg::Root::LocalMachine;
    EXPECT_TRUE(IsFirstStart(accessor));
    StoreFirstStartAutostart();
    EXPECT_TRUE(AutostartEntryExists());
    EXPECT_EQ(AutostartCommandLine(), "\"C:\\Prog\\S.exe\" /hide");

    StoreAutostart(false);
    EXPECT_FALSE(AutostartEntryExists());
    accessor.CreateKey(kProgramKey);
    EXPECT_FALSE(IsFirstStart(accessor));
    StoreAutostart(true);
    EXPECT_TRUE(AutostartEntryExists());
}

}  // namespace
