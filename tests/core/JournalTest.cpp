// The meter's journal with an injected clock: which day and session each counted second goes
// to, whatever the clock does, the events, the cards, and journal writes that fail.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/JournalReport.h"
#include "core/Meter.h"
#include "core/TariffStore.h"
#include "core/TimeText.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/core/Moments.h"
#include "tests/core/TimeBytes.h"

namespace {

constexpr LocalDate kJan15{2026, 1, 15};
constexpr LocalDate kJan16{2026, 1, 16};
constexpr double kHour = 1.0 / 24;

class JournalTest : public ::testing::Test {
  protected:
    void SetUp() override { Headless().Reset(); }

    // A store where the program ran before the journal came, and a meter started on it.
    void StartWith(bool card, double inet, double all, double now) {
        StoreProgramKey(registry, card, inet, all, now);
        Restart();
    }
    // The program starts again on the store, as after a kill.
    void Restart() {
        meter = TMeter();
        meter.LoadSettings();
        meter.LoadInetTime();
        meter.LoadCardTime();
    }
    // Seconds of the message loop, each ticking at the clock's moment, then a second later.
    void Online(int seconds) { Run(true, seconds); }
    void Offline(int seconds) { Run(false, seconds); }
    void Run(bool online, int seconds) {
        for (int i = 0; i < seconds; ++i) {
            meter.Tick(online);
            ++clock.utc;
        }
    }
    JournalReport Report() const {
        return JournalReport(meter.Journal.Read().marks, meter.Counters());
    }
    // The report of what a reader finds in the store alone, as after a kill.
    static JournalReport StoredReport() {
        return JournalReport(ReadJournal().marks, ReadStoredCounters());
    }
    std::string Kinds() const {
        std::string kinds;
        for (const Mark& mark : meter.Journal.Read().marks)
            kinds += static_cast<char>(mark.kind);
        return kinds;
    }
    double Stored(const std::string& name) const {
        double value = 0;
        std::memcpy(&value, registry.Raw(kProgramKey, name)->data.data(), sizeof value);
        return value;
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : Headless().messageBoxes)
            texts.push_back(box.text);
        return texts;
    }

    MemoryRegistry& registry = Headless().registry;
    LocalMoment& clock = Headless().clock;
    TMeter meter;
};

std::vector<DayUsage> PerSecondDays(std::initializer_list<std::pair<LocalDate, int>> days) {
    std::vector<DayUsage> usage;
    for (const auto& [date, seconds] : days)
        usage.push_back({date, {seconds, 0}});
    return usage;
}

// Each counted second lands on the local date it was counted on, exactly once, whatever the
// clock and the time zone do; the store alone tells the same after every case.
TEST_F(JournalTest, EachCountedSecondLandsOnItsLocalDateOnce) {
    struct Step {
        int online = 0;
        int offline = 0;
        std::optional<LocalMoment> clock = std::nullopt;  // set before the seconds run
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<DayUsage> days;
        const char* kinds;
    };
    const LocalMoment late15 = At(kJan15, 23, 59, 50);
    const Case cases[] = {
        {"midnight while online",
         {{20, 0, late15}},
         PerSecondDays({{kJan15, 10}, {kJan16, 10}}),
         "SD"},
        {"midnight while offline",
         {{5, 0, At(kJan15, 23, 59, 55)}, {0, 10}, {5, 0}},
         PerSecondDays({{kJan15, 5}, {kJan16, 5}}),
         "SS"},
        {"clock moved back across midnight",
         {{10, 0, At(kJan16, 0, 0, 0)}, {10, 0, At(kJan15, 23, 59, 55)}},
         PerSecondDays({{kJan15, 5}, {kJan16, 15}}),
         "SDD"},
        {"clock moved forward across midnight",
         {{3, 0, At(kJan15, 23, 59, 57)}, {4, 0, At(kJan16, 6, 0, 0)}},
         PerSecondDays({{kJan15, 3}, {kJan16, 4}}),
         "SD"},
        {"clock moved forward by two days",
         {{2, 0, At(kJan15, 10, 0, 0)}, {2, 0, At({2026, 1, 17}, 10, 0, 0)}},
         PerSecondDays({{kJan15, 2}, {{2026, 1, 17}, 2}}),
         "SD"},
        {"time zone moved east over midnight",
         {{10, 0, At(kJan15, 23, 30, 0, 0)}, {10, 0, At(kJan16, 0, 30, 10, 60)}},
         PerSecondDays({{kJan15, 10}, {kJan16, 10}}),
         "SD"},
        {"time zone moved west back over midnight",
         {{10, 0, At(kJan16, 0, 10, 0)}, {10, 0, At(kJan15, 21, 10, 10, 0)}},
         PerSecondDays({{kJan15, 10}, {kJan16, 10}}),
         "SD"},
        {"time zone moved within the day",
         {{5, 0, At(kJan15, 12, 0, 0)}, {5, 0, At(kJan15, 13, 0, 5, 240)}},
         PerSecondDays({{kJan15, 10}}),
         "S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Headless().Reset();
        StartWith(false, kHour, 0, 0);
        for (const Step& step : c.steps) {
            if (step.clock)
                clock = *step.clock;
            Online(step.online);
            Offline(step.offline);
        }
        EXPECT_EQ(Report().Days(), c.days);
        EXPECT_EQ(Kinds(), c.kinds);
        const std::int64_t counted = CounterSeconds(meter.FInetTime) - 3600;
        EXPECT_EQ(Report().Totals(kJan15).all.perSecond, counted);
        EXPECT_EQ(StoredReport().Days(), c.days);
    }
}

TEST_F(JournalTest, ACardCountsOnTheCardsSideOfItsDays) {
    StartWith(true, kHour, kHour, 0);
    clock = At(kJan15, 23, 59, 58);
    Online(4);
    EXPECT_EQ(Report().Days(), (std::vector<DayUsage>{{kJan15, {0, 2}}, {kJan16, {0, 2}}}));
    EXPECT_EQ(Kinds(), "SD");
    const CounterState newDay = meter.Journal.Read().marks.back().after;
    EXPECT_EQ(newDay.cardAllTime, 3600);
    EXPECT_EQ(newDay.cardNowTime, 2);
}

// A session runs from its first counted second to its last, through midnight; a new one starts
// after an offline second, after a start of the program (a kill cut the last one short), and
// where the mode changes.
TEST_F(JournalTest, SessionsEndAtTheirLastCountedSecond) {
    StartWith(false, 0, 0, 0);
    clock = At(kJan15, 10, 0, 0);
    Online(600);
    Offline(60);
    clock = At(kJan15, 23, 55, 0);
    Online(600);
    Online(120);
    Restart();  // killed: the session ends with its last stored second
    clock = Later(clock, 3600);
    const LocalMoment afterKill = clock;
    Online(60);
    meter.StoreSettings(true, meter.FInetTime, kHour, 0);
    meter.ReloadSettings();
    const LocalMoment toCard = clock;
    Online(30);
    EXPECT_EQ(Report().Sessions(), (std::vector<Session>{
                                       {At(kJan15, 10, 0, 0), At(kJan15, 10, 10, 0), 600, false},
                                       {At(kJan15, 23, 55, 0), At(kJan16, 0, 7, 0), 720, false},
                                       {afterKill, Later(afterKill, 60), 60, false},
                                       {toCard, Later(toCard, 30), 30, true},
                                   }));
    EXPECT_EQ(Kinds(), "SSDSC");
}

TEST_F(JournalTest, EventsKeepTheCountersBeforeAndAfter) {
    StartWith(false, kHour, 0, 0);
    clock = At(kJan15, 9, 0, 0);
    meter.Reset();
    clock = Later(clock, 10);
    meter.StoreSettings(false, 2 * kHour, 0, 0);  // the per-second counter set
    meter.ReloadSettings();
    clock = Later(clock, 10);
    meter.StoreSettings(false, 2 * kHour, kHour, 0);  // nothing of the mode changed: no mark
    meter.ReloadSettings();
    meter.StoreSettings(true, 2 * kHour, 0, 0);  // only the mode
    meter.ReloadSettings();
    clock = Later(clock, 10);
    meter.StoreSettings(true, 2 * kHour, kHour, 60 * OneSecond);  // a card set up
    meter.ReloadSettings();
    clock = Later(clock, 10);
    meter.Reset();  // in card mode
    const CounterState fresh{false, 3600, 0, 0};
    const CounterState set{false, 7200, 0, 0};
    const CounterState card{true, 7200, 0, 0};
    const CounterState setUp{true, 7200, 3600, 60};
    EXPECT_EQ(Report().Events(),
              (std::vector<Mark>{
                  {MarkKind::Reset, At(kJan15, 9, 0, 0), fresh, {false, 0, 0, 0}},
                  {MarkKind::TimeSet, At(kJan15, 9, 0, 10), {false, 0, 0, 0}, set},
                  {MarkKind::ModeChange, At(kJan15, 9, 0, 20), set, card},
                  {MarkKind::CardSetUp, At(kJan15, 9, 0, 30), card, setUp},
                  {MarkKind::Reset, At(kJan15, 9, 0, 40), setUp, {true, 7200, 3600, 0}},
              }));
}

// Saving a tariff stores its line and records the change; saving the same one again does not.
TEST_F(JournalTest, ASavedTariffIsRecordedWhenItChanges) {
    StartWith(false, kHour, 0, 0);
    clock = At(kJan15, 9, 0, 0);
    const Tariff tariff{120, {60, 1}, 50, 0, {}};
    meter.StoreTariff(tariff);
    clock = Later(clock, 10);
    meter.StoreTariff(tariff);
    clock = Later(clock, 10);
    meter.StoreTariff(std::nullopt);
    EXPECT_EQ(LoadBillingSettings().tariff, std::nullopt);
    const CounterState state{false, 3600, 0, 0};
    EXPECT_EQ(Report().Events(), (std::vector<Mark>{
                                     {MarkKind::TariffSet, At(kJan15, 9, 0, 0), state, state,
                                      "price 1.20; step 60/1; fee 0.50"},
                                     {MarkKind::TariffSet, At(kJan15, 9, 0, 20), state, state, ""},
                                 }));
}

// A card is set, used up, then replaced by a reset; the current one is used at a pace from
// which the day it runs out follows.
TEST_F(JournalTest, CardsLiveFromTheirSetUpToUsedUpOrReplaced) {
    StartWith(false, 0, 0, 0);
    const LocalMoment set = At({2026, 1, 10}, 8, 0, 0);
    clock = set;
    meter.StoreSettings(true, 0, kHour, 0);
    meter.ReloadSettings();
    for (int day = 10; day <= 15; ++day) {
        clock = At({2026, 1, day}, 20, 0, 0);
        Online(600);
        Offline(1);
    }
    Online(10);  // used up: nothing is counted
    const LocalMoment reset = At({2026, 1, 16}, 9, 0, 0);
    clock = reset;
    meter.Reset();
    for (int day = 16; day <= 17; ++day) {
        clock = At({2026, 1, day}, 20, 0, 0);
        Online(300);
        Offline(1);
    }
    const JournalReport report = Report();
    // The sum of 3,600 steps ends a hair below the total, which takes one more (as the tick does).
    CardLife first{set, 3600, 3601, true, At({2026, 1, 15}, 20, 10, 0), reset};
    CardLife second{reset, 3600, 600, false, std::nullopt, std::nullopt};
    EXPECT_EQ(report.Cards(), (std::vector<CardLife>{first, second}));
    EXPECT_EQ(first.LastedSeconds(), 5 * 86'400 + 12 * 3600 + 600);
    EXPECT_EQ(second.LastedSeconds(), std::nullopt);

    const auto pace = report.CurrentCardPace(At({2026, 1, 17}, 21, 0, 0));
    ASSERT_TRUE(pace);
    EXPECT_EQ(pace->left, 3000);
    EXPECT_EQ(pace->days, 2);  // set the day before
    EXPECT_EQ(pace->usedInDays, 600);
    EXPECT_EQ(pace->perDay, 300);
    EXPECT_EQ(pace->runsOut, (LocalDate{2026, 1, 27}));  // 3000 s at 300 s a day: 10 days on
    EXPECT_EQ(report.CurrentCardPace(At({2026, 1, 30}, 12, 0, 0))->runsOut, std::nullopt);
}

TEST_F(JournalTest, AStoreWithoutAJournalStartsOneWithTheFirstCountedSecond) {
    StartWith(true, kHour, kHour, 0.5 * kHour);
    EXPECT_FALSE(registry.HasKey(kJournalKey));
    const JournalReport before = Report();
    EXPECT_EQ(before.Begins(), std::nullopt);
    EXPECT_TRUE(before.Days().empty());
    // The card set before the journal began.
    EXPECT_EQ(
        before.Cards(),
        (std::vector<CardLife>{{std::nullopt, 3600, 1800, false, std::nullopt, std::nullopt}}));

    clock = At(kJan15, 12, 0, 0);
    Online(3);
    EXPECT_EQ(registry.ValueNames(kJournalKey), std::vector<std::string>{"2026-01"});
    EXPECT_EQ(Report().Begins(), kJan15);
    EXPECT_EQ(Report().Totals(kJan15).today, (Usage{0, 3}));
    EXPECT_EQ(Stored(kCardNowTimeValue), meter.FCardNowTime);
}

// Nothing is marked for a second that is not counted: offline, a counter that failed to load,
// a used-up card.
TEST_F(JournalTest, SecondsNotCountedAreNotMarked) {
    StartWith(true, 0, kHour, kHour);
    Offline(3);
    Online(3);
    EXPECT_FALSE(registry.HasKey(kJournalKey));
    StartWith(false, 0, 0, 0);
    registry.SetRaw(kProgramKey, kInetTimeValue, reg::ValueType::Binary, {1, 2, 3});
    meter = TMeter();
    EXPECT_THROW(meter.LoadInetTime(), ERegistryException);
    Online(3);
    EXPECT_FALSE(registry.HasKey(kJournalKey));
}

TEST_F(JournalTest, AFailingJournalWriteIsReportedOncePerStreakAndCountingGoesOn) {
    StartWith(false, 0, 0, 0);
    clock = At(kJan15, 23, 59, 0);
    Online(1);
    Offline(1);
    registry.readOnlyKeys = {kJournalKey};
    Online(30);  // a session start that cannot be written
    Online(60);  // and a new day
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"Failed to create key Software\\Sekundar\\Journal."});
    EXPECT_EQ(Stored(kInetTimeValue), meter.FInetTime);
    EXPECT_EQ(CounterSeconds(meter.FInetTime), 91);
    EXPECT_EQ(Kinds(), "SSD");  // the marks wait in memory

    registry.readOnlyKeys.clear();
    Online(1);
    EXPECT_EQ(ReadJournal().marks.size(), 3u);
    EXPECT_EQ(StoredReport().Days(), PerSecondDays({{kJan15, 59}, {kJan16, 33}}));

    registry.readOnlyKeys = {kJournalKey};
    Offline(1);
    Online(1);
    EXPECT_EQ(Boxes().size(), 2u);  // a new streak
}

TEST_F(JournalTest, AStoreThatTakesNoWriteReportsOnlyTheCounter) {
    StartWith(false, 0, 0, 0);
    registry.machineReadOnly = true;
    EXPECT_THROW(meter.Tick(true), ERegistryException);
    Online(5);
    EXPECT_TRUE(Boxes().empty());  // the counter's failure was raised, and is the only report
    registry.machineReadOnly = false;
    Online(1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(StoredReport().Totals(LocalDateOf(clock)).all.perSecond, 7);
}

// The journal counts a counter's seconds as the main window shows them, within what its lines
// hold.
TEST(CounterSeconds, CountsAsTheTimeTextsDoWithinTheJournalsLimit) {
    constexpr double kMillisecond = 1.0 / 86'400'000;
    EXPECT_EQ(CounterSeconds(5 * OneSecond - 0.4 * kMillisecond), 5);
    EXPECT_EQ(CounterSeconds(5 * OneSecond - 0.6 * kMillisecond), 4);
    EXPECT_EQ(CounterSeconds(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(CounterSeconds(-std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(CounterSeconds(1e11), 1'000'000'000'000'000);  // days: held at the limit
    EXPECT_EQ(CounterSeconds(1e12), 1'000'000'000'000'000);  // beyond whole milliseconds
    EXPECT_EQ(CounterSeconds(-1e300), -1'000'000'000'000'000);
}

}  // namespace
