// The card's warnings: when each is due, their texts, and how the meter gives them once per
// card across restarts, again for a new card, with the settings' bad values passed over.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/CardWarningRules.h"
#include "core/CardWarningStore.h"
#include "core/Counters.h"
#include "core/Meter.h"
#include "core/Store.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/core/TimeBytes.h"

namespace {

TDateTime Seconds(double count) {
    return count * OneSecond;
}

// The sum of `count` one-second steps from 0, as the tick makes it.
TDateTime Steps(int count) {
    TDateTime sum = 0;
    for (int i = 0; i < count; ++i)
        sum = AddSecond(sum);
    return sum;
}

constexpr CardWarningsGiven kLowGiven = 1;
constexpr CardWarningsGiven kUsedUpGiven = 2;

TEST(CardWarningRuleTest, EachWarningIsDueAtItsPointUnlessGiven) {
    const TDateTime hour = Seconds(3600);
    const CardWarnSettings on;  // the defaults: on, at 10 minutes
    const CardWarnSettings off{false, Seconds(600)};
    struct Case {
        const char* name;
        TDateTime total, used;
        CardWarnSettings settings;
        CardWarningsGiven given;
        std::optional<CardWarning> due;
    };
    const Case cases[] = {
        {"ten minutes left", hour, Seconds(3000), on, 0, CardWarning::TimeLow},
        {"a second more", hour, Seconds(2999), on, 0, std::nullopt},
        {"counted up to ten minutes left", hour, Steps(3000), on, 0, CardWarning::TimeLow},
        {"one second left", hour, Seconds(3599), on, 0, CardWarning::TimeLow},
        {"given already", hour, Seconds(3300), on, kLowGiven, std::nullopt},
        {"switched off", hour, Seconds(3300), off, 0, std::nullopt},
        {"a warning time of 0", hour, Seconds(3599), {true, 0}, 0, std::nullopt},
        {"less than half a second left", hour, Seconds(3599.6), on, 0, std::nullopt},
        {"a card that holds less than the warning time", Seconds(300), 0, on, 0,
         CardWarning::TimeLow},
        {"used up", hour, hour, on, 0, CardWarning::UsedUp},
        {"used up, warning off", hour, hour, off, 0, CardWarning::UsedUp},
        {"used up after the low-time warning", hour, Seconds(3601), on, kLowGiven,
         CardWarning::UsedUp},
        {"an empty card", 0, 0, on, 0, CardWarning::UsedUp},
        {"used up, given", hour, hour, on, kUsedUpGiven, std::nullopt},
        {"a huge total", 1e300, 0, on, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DueCardWarning(c.total, c.used, c.settings, c.given), c.due);
    }
}

TEST(CardWarningRuleTest, TheLowTimeTextSaysTheTimeLeftInRussian) {
    const std::pair<double, const char*> cases[] = {
        {600, "На карточке осталось 10 минут"},
        {60, "На карточке осталась 1 минута"},
        {120, "На карточке осталось 2 минуты"},
        {660, "На карточке осталось 11 минут"},
        {720, "На карточке осталось 12 минут"},
        {1260, "На карточке осталась 21 минута"},
        {1320, "На карточке осталось 22 минуты"},
        {599.4, "На карточке осталось 9 минут"},  // whole minutes, never more than is left
        {599.6, "На карточке осталось 10 минут"},
        {59, "На карточке осталось меньше минуты"},
        {3600, "На карточке остался 1 час"},
        {5400, "На карточке остался 1 час 30 минут"},
        {7320, "На карточке осталось 2 часа 2 минуты"},
        {18000 + 60, "На карточке осталось 5 часов 1 минута"},
        {75600, "На карточке остался 21 час"},
        {11 * 3600, "На карточке осталось 11 часов"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(CardWarningText(CardWarning::TimeLow, Seconds(seconds)), text) << seconds;
    EXPECT_EQ(CardWarningText(CardWarning::UsedUp, 0), "Время на карточке закончилось");
}

class CardWarningTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Headless().Reset();
        Restart();
    }

    // A new process: a new meter that loads what the store holds, as the main window does.
    void Restart() {
        meter = TMeter();
        meter.OnCardWarning = [this](const std::string& text) { warnings.push_back(text); };
        meter.LoadSettings();
        meter.LoadInetTime();
        meter.LoadCardTime();
    }

    void StoreCard(double totalSeconds, double usedSeconds) {
        registry.SetRaw(kProgramKey, kCardValue, reg::ValueType::Dword, {1, 0, 0, 0});
        registry.SetRaw(kProgramKey, kCardAllTimeValue, reg::ValueType::Binary,
                        Bytes(Seconds(totalSeconds)));
        registry.SetRaw(kProgramKey, kCardNowTimeValue, reg::ValueType::Binary,
                        Bytes(Seconds(usedSeconds)));
    }

    void Tick(int count, bool online = true) {
        for (int i = 0; i < count; ++i)
            meter.Tick(online);
    }

    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : Headless().messageBoxes)
            texts.push_back(box.text);
        return texts;
    }

    MemoryRegistry& registry = Headless().registry;
    TMeter meter;
    std::vector<std::string> warnings;
};

TEST_F(CardWarningTest, ACountedCardWarnsOnceAtTheWarningTimeAndOnceWhenUsedUp) {
    StoreCard(3600, 2990);
    Restart();
    Tick(9);
    EXPECT_TRUE(warnings.empty());
    Tick(1);
    EXPECT_EQ(warnings, std::vector<std::string>{"На карточке осталось 10 минут"});
    Tick(599);
    EXPECT_EQ(warnings.size(), 1u);
    Tick(2);  // the sum of steps may reach the total a hair below it, and step once more
    EXPECT_EQ(warnings.back(), "Время на карточке закончилось");
    Tick(5);
    Tick(5, false);
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(registry.Raw(kProgramKey, kCardWarnedValue)->data,
              (std::vector<std::uint8_t>{3, 0, 0, 0}));
}

// Given warnings are remembered in the store: a restart gives none again, whatever the card's
// state; a card already below the warning time at start-up warns once, offline too.
TEST_F(CardWarningTest, EachWarningIsGivenOncePerCardAcrossRestarts) {
    const double usedUp = 3600;
    for (const double used : {3300.0, usedUp}) {
        SCOPED_TRACE(used);
        Headless().Reset();
        warnings.clear();
        StoreCard(3600, used);
        Restart();
        Tick(1, false);
        ASSERT_EQ(warnings.size(), 1u);
        Restart();
        Tick(3, false);
        Tick(3);
        EXPECT_EQ(warnings.size(), 1u);
    }
    EXPECT_EQ(warnings.front(), "Время на карточке закончилось");
}

TEST_F(CardWarningTest, TheResetAndANewCardArmBothWarningsAgain) {
    StoreCard(600, 600);
    Restart();
    Tick(1);
    ASSERT_EQ(warnings.size(), 1u);

    meter.Reset();  // 10 minutes left again: at the warning time
    Tick(1, false);
    EXPECT_EQ(warnings.back(), "На карточке осталось 10 минут");
    Tick(601);
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings.back(), "Время на карточке закончилось");

    // The dialog's "OK" with other times: a new card, warned again; with the same ones, not.
    meter.StoreSettings(true, 0, Seconds(300), 0);
    meter.StoreCardWarnSettings({}, false);
    Tick(1, false);
    EXPECT_EQ(warnings.size(), 3u);
    meter.StoreSettings(true, 0, Seconds(300), 0);
    meter.StoreCardWarnSettings({}, true);
    Tick(1, false);
    EXPECT_EQ(warnings.back(), "На карточке осталось 5 минут");
    Restart();
    Tick(1, false);
    EXPECT_EQ(warnings.size(), 4u);
}

// A new warning time arms the low-time warning again when the time left is above it; one that
// the time left is already below leaves it given.
TEST_F(CardWarningTest, ANewWarningTimeAboveTheTimeLeftIsNotWarnedAgain) {
    StoreCard(3600, 3000);
    Restart();
    Tick(1, false);
    ASSERT_EQ(warnings.size(), 1u);
    meter.StoreCardWarnSettings({true, Seconds(1200)}, false);  // 10 minutes left, warn at 20
    Tick(1, false);
    EXPECT_EQ(warnings.size(), 1u);
    meter.StoreCardWarnSettings({true, Seconds(300)}, false);  // warn at 5
    Tick(299);
    EXPECT_EQ(warnings.size(), 1u);
    Tick(1);
    EXPECT_EQ(warnings.back(), "На карточке осталось 5 минут");
    EXPECT_EQ(registry.Raw(kProgramKey, kCardWarnValue)->data,
              (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(registry.Raw(kProgramKey, kCardWarnTimeValue)->data, Bytes(Seconds(300)));
}

TEST_F(CardWarningTest, TheSettingsAreReadFromTheStoreAndOffWarnsOnlyOfTheUsedUpCard) {
    StoreCard(3600, 3000);
    registry.SetRaw(kProgramKey, kCardWarnValue, reg::ValueType::Dword, {0, 0, 0, 0});
    Restart();
    Tick(601);
    EXPECT_EQ(warnings, std::vector<std::string>{"Время на карточке закончилось"});

    Headless().Reset();
    warnings.clear();
    StoreCard(7200, 0);
    registry.SetRaw(kProgramKey, kCardWarnTimeValue, reg::ValueType::Binary,
                    Bytes(Seconds(7200 - 3)));
    Restart();
    Tick(2);
    EXPECT_TRUE(warnings.empty());
    Tick(1);
    EXPECT_EQ(warnings, std::vector<std::string>{"На карточке остался 1 час 59 минут"});
}

TEST_F(CardWarningTest, ThePerSecondModeWarnsOfNothing) {
    StoreCard(0, 0);
    registry.SetRaw(kProgramKey, kCardValue, reg::ValueType::Dword, {0, 0, 0, 0});
    Restart();
    Tick(3);
    EXPECT_TRUE(warnings.empty());
    EXPECT_FALSE(registry.Raw(kProgramKey, kCardWarnedValue));
}

// A value of the wrong type or size is reported once, not at every tick, and passed over for
// its default; the counters go on, and the value itself stays until something is stored there.
TEST_F(CardWarningTest, AnUnreadableSettingIsReportedOnceAndItsDefaultHolds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string name;
        reg::ValueType type;
        std::vector<std::uint8_t> data;
        int reports;  // by the two processes: an unreadable "CardWarned" is stored anew
    };
    const Case cases[] = {
        {kCardWarnValue, reg::ValueType::Binary, {1, 0, 0, 0}, 2},
        {kCardWarnValue, reg::ValueType::Dword, {1, 0, 0, 0, 0, 0, 0, 0}, 2},
        {kCardWarnTimeValue, reg::ValueType::Binary, {0, 0, 0, 0}, 2},
        {kCardWarnTimeValue, reg::ValueType::Dword, Bytes(Seconds(60)), 2},
        {kCardWarnTimeValue, reg::ValueType::Binary, Bytes(nan), 2},
        {kCardWarnTimeValue, reg::ValueType::Binary, Bytes(-Seconds(60)), 2},
        {kCardWarnTimeValue, reg::ValueType::Binary, Bytes(2.0), 2},
        {kCardWarnedValue, reg::ValueType::String, {'3', 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.data.size()));
        Headless().Reset();
        warnings.clear();
        StoreCard(3600, 3420);
        registry.SetRaw(kProgramKey, c.name, c.type, c.data);
        Restart();
        Tick(3);
        Restart();  // reported again by a new process only
        Tick(2);
        EXPECT_EQ(ErrorTexts(),
                  std::vector<std::string>(c.reports, "Значение \"" + c.name +
                                                          "\" в хранилище неверно и не учтено: "
                                                          "действует значение по умолчанию."));
        // Warned at 10 minutes by default, once, after the first tick's second.
        EXPECT_EQ(warnings, std::vector<std::string>{"На карточке осталось 2 минуты"});
        TDateTime counted = Seconds(3420);
        for (int i = 0; i < 5; ++i)
            counted = AddSecond(counted);
        EXPECT_EQ(meter.FCardNowTime, counted);
        EXPECT_EQ(registry.Raw(kProgramKey, kCardNowTimeValue)->data, Bytes(counted));
        if (c.name != kCardWarnedValue) {
            EXPECT_EQ(registry.Raw(kProgramKey, c.name)->data, c.data);
        }
    }
}

// Without write access the warning is still given, once in this process, and the failure is
// reported once.
TEST_F(CardWarningTest, AWarningThatCannotBeRememberedIsGivenOnceAndTheFailureReportedOnce) {
    StoreCard(600, 600);
    Restart();
    registry.machineReadOnly = true;
    Tick(3, false);
    EXPECT_EQ(warnings, std::vector<std::string>{"Время на карточке закончилось"});
    EXPECT_EQ(ErrorTexts().size(), 1u);
    EXPECT_FALSE(registry.Raw(kProgramKey, kCardWarnedValue));
}

}  // namespace
