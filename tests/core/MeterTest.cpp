// The meter over the in-memory registry: the tick, the reset, a failed load and a failing save.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Counters.h"
#include "core/Meter.h"
#include "core/Store.h"
#include "core/TimeText.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/core/TimeBytes.h"

namespace {

class MeterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Headless().Reset();
        Watch();
    }
    // A new meter whose notifications are written down.
    void Watch() {
        meter = TMeter();
        meter.OnInetTimeChanged = [this] { events.push_back("inet"); };
        meter.OnCardTimeChanged = [this] { events.push_back("card"); };
        meter.OnNotice = [this](bool shown) { events.push_back(shown ? "notice" : "no notice"); };
        meter.OnModeLoaded = [this](bool card) { events.push_back(card ? "card mode" : "second"); };
    }

    void Store(bool card, double inet, double all, double now) {
        StoreProgramKey(registry, card, inet, all, now);
    }
    // Loads everything as the main window does at its creation.
    void Load() {
        meter.LoadSettings();
        meter.LoadInetTime();
        meter.LoadCardTime();
        events.clear();
    }
    double Stored(const std::string& name) const {
        double value = 0;
        std::memcpy(&value, registry.Raw(kProgramKey, name)->data.data(), sizeof value);
        return value;
    }

    MemoryRegistry& registry = Headless().registry;
    TMeter meter;
    std::vector<std::string> events;
};

TEST_F(MeterTest, ATickCountsTheModesCounterWhileOnline) {
    const double hour = 1.0 / 24;
    struct Case {
        bool card;
        bool online;
        double now;  // the card's used time before the tick; its total is an hour
        double inetAfter, nowAfter;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {false, true, 0, AddSecond(hour), 0, {"inet"}},     {false, false, 0, hour, 0, {}},
        {true, true, 0, hour, OneSecond, {"card"}},         {true, false, 0, hour, 0, {}},
        {true, true, hour, hour, hour, {"notice", "card"}},  // used up: blinks, stays
        {true, false, hour, hour, hour, {"notice"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.card) + " " + std::to_string(c.online) + " " +
                     std::to_string(c.now));
        Store(c.card, hour, hour, c.now);
        Watch();
        Load();
        meter.Tick(c.online);
        EXPECT_EQ(meter.FInetTime, c.inetAfter);
        EXPECT_EQ(meter.FCardNowTime, c.nowAfter);
        EXPECT_EQ(Stored(kInetTimeValue), c.inetAfter);
        EXPECT_EQ(Stored(kCardNowTimeValue), c.nowAfter);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(MeterTest, TheNoticeOfAUsedUpCardBlinksUntilTheReset) {
    Store(true, 0, OneSecond, OneSecond);
    Load();
    for (int i = 0; i < 3; ++i)
        meter.Tick(false);
    EXPECT_TRUE(meter.NoticeShown());
    meter.Reset();
    EXPECT_FALSE(meter.NoticeShown());
    EXPECT_EQ(Stored(kCardNowTimeValue), 0.0);
    EXPECT_EQ(meter.FCardNowTime, 0.0);
    EXPECT_EQ(events,
              (std::vector<std::string>{"notice", "no notice", "notice", "card", "no notice"}));
}

TEST_F(MeterTest, TheResetZeroesOnlyTheCounterOfTheMode) {
    Store(false, 0.5, 0.25, 0.125);
    Load();
    meter.Reset();
    EXPECT_EQ(meter.FInetTime, 0.0);
    EXPECT_EQ(Stored(kInetTimeValue), 0.0);
    EXPECT_EQ(Stored(kCardNowTimeValue), 0.125);
    EXPECT_EQ(events, std::vector<std::string>{"inet"});
}

TEST_F(MeterTest, ACounterThatFailedToLoadIsNeitherCountedNorSavedUntilLoaded) {
    for (const bool card : {false, true}) {
        SCOPED_TRACE(card);
        Store(card, 0.5, 0.5, 0.25);
        const std::string name = card ? kCardNowTimeValue : kInetTimeValue;
        registry.SetRaw(kProgramKey, name, reg::ValueType::Binary, {1, 2, 3});  // not a double
        Watch();
        meter.LoadSettings();
        EXPECT_THROW(card ? meter.LoadCardTime() : meter.LoadInetTime(), ERegistryException);
        meter.Tick(true);
        EXPECT_EQ(registry.Raw(kProgramKey, name)->data, (std::vector<std::uint8_t>{1, 2, 3}));

        registry.SetRaw(kProgramKey, name, reg::ValueType::Binary, Bytes(0.25));
        card ? meter.LoadCardTime() : meter.LoadInetTime();
        meter.Tick(true);
        EXPECT_EQ(Stored(name), AddSecond(0.25));
    }
}

TEST_F(MeterTest, AFailingSaveIsRaisedOncePerStreak) {
    Store(false, 0, 0, 0);
    Load();
    registry.machineReadOnly = true;
    EXPECT_THROW(meter.Tick(true), ERegistryException);
    meter.Tick(true);
    meter.Tick(true);
    EXPECT_EQ(meter.FInetTime, AddSecond(AddSecond(OneSecond)));
    EXPECT_TRUE(events.empty());  // nothing stored, nothing shown
    registry.machineReadOnly = false;
    meter.Tick(true);
    EXPECT_EQ(Stored(kInetTimeValue), meter.FInetTime);
    registry.machineReadOnly = true;
    EXPECT_THROW(meter.Tick(true), ERegistryException);  // a new streak
}

}  // namespace
