// Abrupt ends at random moments: the store keeps every finished tick, the journal's days add up to
// it, and the next start goes on.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>

#include "tests/e2e-windows/Journal.h"
#include "tests/e2e-windows/SekundarTest.h"
#include "tests/e2e-windows/StoredCounters.h"

namespace e2e {
namespace {

constexpr int kKills = 15;
// A slow machine makes fewer kills instead of a longer test.
constexpr auto kSeriesBudget = 45s;
// How long a copy lives after its main window appears: from inside its start-up to a few ticks.
constexpr int kLongestLifeMs = 2500;
// How far into a tick an end aimed at it comes; a tick stores within a few milliseconds.
constexpr int kLongestStoreMs = 6;
constexpr LONG kEveryProbe = 1'000'000;

struct Mode {
    const char* name;
    bool card;
    const wchar_t* counter;  // the value that the tick stores
};

constexpr Mode kPerSecond{"per-second mode", false, L"InetTime"};
constexpr Mode kCard{"card mode", true, L"CardNowTime"};

// A card far from used up, so that every online tick counts.
constexpr double kCardTotal = 0.75;

// The seconds of a time text "H:MM:SS" at the end of `text`; -1 when it ends in none.
long SecondsShown(const std::string& text) {
    const auto blank = text.find_last_of(' ');
    int h = 0;
    int m = 0;
    int s = 0;
    char rest = 0;
    if (std::sscanf(text.c_str() + (blank == std::string::npos ? 0 : blank + 1), "%d:%d:%d%c", &h,
                    &m, &s, &rest) != 3) {
        return -1;
    }
    return h * 3600L + m * 60L + s;
}

// The card's used time: the label at (125, 24) in the card panel.
HWND UsedTimeLabel(HWND main) {
    for (HWND child : Descendants(main)) {
        HWND parent = GetParent(child);
        if (parent == main) {
            continue;
        }
        const RECT outer = OuterRect(child);
        POINT at{outer.left, outer.top};
        ScreenToClient(parent, &at);
        if (at.x == 125 && at.y == 24) {
            return child;
        }
    }
    throw std::runtime_error("the main window has no used-time label");
}

unsigned SeriesSeed() {
    // SEKUNDAR_CRASH_SEED repeats a series that failed.
    if (const char* fixed = std::getenv("SEKUNDAR_CRASH_SEED")) {
        return static_cast<unsigned>(std::strtoul(fixed, nullptr, 10));
    }
    return std::random_device{}();
}

std::map<std::wstring, RegValue> AllBut(const wchar_t* name) {
    auto values = ReadAllValues(kProgramKey);
    values.erase(name);
    return values;
}

class CrashTest : public SekundarTest {
  protected:
    // Waits, polling closely, until a probe beyond the first `count` has been made: a tick has
    // just begun.
    void AwaitProbe(LONG count) {
        const auto deadline = std::chrono::steady_clock::now() + kActionTimeout;
        while (connection.ProbeCount() <= count) {
            if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error("timed out waiting for a tick to begin");
            }
            Sleep(1);
        }
    }

    std::string ShownCounterOf(HWND main, const Mode& mode) {
        return mode.card ? WindowText(UsedTimeLabel(main)) : ShownCounter(main);
    }

    void KillAgainAndAgain(const Mode& mode) {
        const unsigned seed = SeriesSeed();
        std::cout << "crash series seed " << seed << " (SEKUNDAR_CRASH_SEED repeats it)\n";
        RecordProperty("seed", static_cast<int>(seed));
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> lifeMs(0, kLongestLifeMs);
        std::uniform_int_distribution<int> storeMs(0, kLongestStoreMs);
        std::bernoulli_distribution intoTick(0.5);

        WriteProgramKey(mode.card, 0.0, mode.card ? kCardTotal : 0.0, 0.0);
        const auto others = AllBut(mode.counter);
        connection.AnswerNext(kEveryProbe, TRUE, kModem);

        long stored = 0;  // seconds in the stored counter
        int kills = 0;
        const auto deadline = std::chrono::steady_clock::now() + kSeriesBudget;
        while (kills < kKills && std::chrono::steady_clock::now() < deadline) {
            ++kills;
            // Half of the ends come at any moment, the others a few milliseconds into a tick,
            // while it is likely to be storing.
            const bool inTick = intoTick(random);
            const int delay = inTick ? storeMs(random) : lifeMs(random);
            const std::string moment =
                (inTick ? "in a tick after " : "after ") + std::to_string(delay) + " ms";
            SCOPED_TRACE("kill " + std::to_string(kills) + " " + moment);
            const LONG probesBefore = connection.ProbeCount();
            SekundarProcess& program = Launch({L"/hide"});
            HWND main = program.WaitForMainWindow();
            // The first tick comes after the start-up has shown the counters; before it, the
            // labels may still hold their design-time texts.
            bool ticked = true;
            std::string shown;
            if (inTick) {
                AwaitProbe(probesBefore);
                // Read between two ticks, or while a tick hands the new text to the shell.
                shown = ShownCounterOf(main, mode);
                AwaitProbe(connection.ProbeCount());
                Sleep(static_cast<DWORD>(delay));
            } else {
                Sleep(static_cast<DWORD>(delay));
                ticked = connection.ProbeCount() > probesBefore;
                shown = ShownCounterOf(main, mode);
            }
            program.Kill();
            // Every tick began with a probe; the copy is gone, so the count is final.
            const long ticks = connection.ProbeCount() - probesBefore;

            const auto value = ReadValue(kProgramKey, mode.counter);
            ASSERT_TRUE(value.has_value());
            ASSERT_EQ(value->type, static_cast<DWORD>(REG_BINARY));
            ASSERT_EQ(value->data.size(), sizeof(double));
            double days = 0;
            std::memcpy(&days, value->data.data(), sizeof days);
            // Only the tick in progress may be lost.
            long counted = -1;
            for (long seconds = stored + ticks; seconds >= stored && seconds >= stored + ticks - 1;
                 --seconds) {
                if (OneSecondSteps(static_cast<int>(seconds)) == days) {
                    counted = seconds;
                    break;
                }
            }
            ASSERT_NE(counted, -1) << "stored " << days * 86400 << " s after " << ticks
                                   << " ticks from " << stored << " s; shown \"" << shown << "\"";
            if (ticked) {
                // Per-second mode stores a tick before it shows it; card mode shows it first.
                // One more tick may have been stored after the text was read.
                const long shownSeconds = SecondsShown(shown);
                ASSERT_GE(shownSeconds, 0) << shown;
                EXPECT_GE(counted - shownSeconds, mode.card ? -1 : 0) << shown;
                EXPECT_LE(counted - shownSeconds, 1) << shown;
            }
            EXPECT_EQ(AllBut(mode.counter), others);
            // The journal began with the first counted second, from 0, and its days add up to
            // what was counted, within the tick in progress.
            const auto marks = ReadJournalMarks();
            if (!marks.empty()) {
                EXPECT_EQ(marks.front().counter, 0);
            }
            long journal = 0;
            for (const auto& [date, seconds] : DaySums(marks, counted)) {
                journal += seconds;
            }
            EXPECT_LE(std::labs(journal - counted), 1) << journal << " s in the journal's days";
            std::cout << "kill " << kills << " " << moment << ": " << ticks << " ticks begun, "
                      << counted - stored << " stored, \"" << shown << "\" shown\n";
            stored = counted;
        }
        std::cout << kills << " kills, " << stored << " s stored\n";

        connection.Offline();
        HWND main = Start({L"/hide"}).WaitForMainWindow();
        EXPECT_EQ(SecondsShown(ShownCounterOf(main, mode)), stored);
        EXPECT_EQ(StoredDays(mode.counter), OneSecondSteps(static_cast<int>(stored)));
    }
};

TEST_F(CrashTest, AbruptEndsInPerSecondModeLoseAtMostTheTickInProgress) {
    KillAgainAndAgain(kPerSecond);
}

TEST_F(CrashTest, AbruptEndsInCardModeLoseAtMostTheTickInProgress) {
    KillAgainAndAgain(kCard);
}

// The tick recreates a deleted key with the one value that it writes. The key then exists, so
// the next start is no first run: the autostart entry, absent here, stays absent (a first run
// would write it), and the values missing from the key come back with their defaults.
TEST_F(SekundarTest, AKeyDeletedWhileRunningComesBackWithTheTickAndTheNextStartIsNoFirstRun) {
    for (const Mode& mode : {kPerSecond, kCard}) {
        SCOPED_TRACE(mode.name);
        WriteProgramKey(mode.card, 0.0, mode.card ? kCardTotal : 0.0, 0.0);
        SekundarProcess& program = Start({L"/hide"});
        connection.AnswerNext(2, TRUE, kModem);
        connection.WaitUntilAnswered();

        DeleteKeyTree(kProgramKey);
        connection.AnswerNext(1, TRUE, kModem);
        connection.WaitUntilAnswered();
        EXPECT_EQ(
            ReadAllValues(kProgramKey),
            (std::map<std::wstring, RegValue>{{mode.counter, RegValue::Time(OneSecondSteps(3))}}));
        EXPECT_FALSE(program.ShowsAnyWindow());  // no error to report
        StopAll();

        HWND main = Start({L"/hide"}).WaitForMainWindow();
        EXPECT_EQ(ReadValue(kRunKey, kRunValue), std::nullopt);
        // Without "Card" the mode is per-second.
        EXPECT_EQ(ReadAllValues(kProgramKey),
                  (std::map<std::wstring, RegValue>{
                      {L"Card", RegValue::Dword(0)},
                      {L"InetTime", RegValue::Time(mode.card ? 0.0 : OneSecondSteps(3))},
                      {L"CardAllTime", RegValue::Time(0.0)},
                      {L"CardNowTime", RegValue::Time(mode.card ? OneSecondSteps(3) : 0.0)},
                  }));
        EXPECT_EQ(ShownCounter(main), PerSecondText(mode.card ? 0 : 3));
        StopAll();
    }
}

}  // namespace
}  // namespace e2e
