// Long sums of one-second steps: the per-second text shows their time within the day.
#include "tests/e2e-windows/SekundarTest.h"
#include "tests/e2e-windows/StoredCounters.h"

namespace e2e {
namespace {

// The last count that the text shows exactly; from the next one on the sum lags a second.
constexpr int kLastExact = 5'162'731;

TEST_F(SekundarTest, LongSumsShowTheirTimeWithinTheDay) {
    struct Case {
        const char* name;
        int steps;
        int shownSeconds;
    };
    const Case cases[] = {
        {"a day", 86'400, 0},
        {"25 hours", 90'000, 3'600},
        {"the last count shown exactly", kLastExact, kLastExact},
        {"the first count shown a second short", kLastExact + 1, kLastExact},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProgramKey(false, OneSecondSteps(c.steps), 0.0, 0.0);
        HWND main = Start({L"/hide"}).WaitForMainWindow();
        EXPECT_EQ(ShownCounter(main), PerSecondText(c.shownSeconds));
        StopAll();
    }
}

// The program's own sum must be the same double, step by step, as the one summed here.
TEST_F(SekundarTest, TheTickMakesTheSameLongSums) {
    WriteProgramKey(false, OneSecondSteps(kLastExact - 1), 0.0, 0.0);
    HWND main = Start({L"/hide"}).WaitForMainWindow();
    for (int steps : {kLastExact, kLastExact + 1}) {
        SCOPED_TRACE(steps);
        connection.AnswerNext(1, TRUE, kModem);
        connection.WaitUntilAnswered();
        EXPECT_EQ(StoredDays(L"InetTime"), OneSecondSteps(steps));
        EXPECT_EQ(ShownCounter(main), PerSecondText(kLastExact));
    }
}

}  // namespace
}  // namespace e2e
