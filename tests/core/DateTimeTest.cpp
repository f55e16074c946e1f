// The time text's rounding of a day fraction to milliseconds, and long sums of seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/TimeText.h"
#include "platform/DateTime.h"

namespace {

constexpr double kMsPerDay = 86'400'000.0;

// Step 1 rounds, step 3 drops: 0.4 ms below a second shows that second, 0.6 ms below not.
TEST(MillisecondsOfDay, RoundsToTheNearestMillisecondBeforeSecondsAreCut) {
    const double fiveSeconds = 5.0 / 86'400.0;
    EXPECT_EQ(MillisecondsOfDay(fiveSeconds - 0.4 / kMsPerDay) / 1000, 5);
    EXPECT_EQ(MillisecondsOfDay(fiveSeconds - 0.6 / kMsPerDay) / 1000, 4);
}

TEST(MillisecondsOfDay, ExactTiesGoToTheEvenNeighbour) {
    // v = k * 2^-30 is exact, and so is its product with 86,400,000 = 84,375 * 2^10:
    // k * 84,375 / 2^20. Every k is checked against that fraction rounded by hand; some of
    // them are exact ties.
    std::vector<long long> ks;
    for (long long k = 1; k < 3000; ++k)
        ks.push_back(k);
    for (long long j = 1; j < 40; ++j)
        ks.push_back(j << 19);  // the odd j give ties
    int ties = 0;
    for (const long long k : ks) {
        const double v = std::ldexp(static_cast<double>(k), -30);
        // The exact product k * 86,400,000 / 2^30 = k * 84,375 / 2^20.
        const long long numerator = static_cast<long long>(k) * 84'375;
        const long long whole = numerator >> 20;
        const long long remainder = numerator & ((1LL << 20) - 1);
        long long expected = whole;
        if (remainder > (1LL << 19) || (remainder == (1LL << 19) && (whole & 1) != 0))
            ++expected;
        EXPECT_EQ(MillisecondsOfDay(v), expected) << "k=" << k;
        if (remainder == (1LL << 19))
            ++ties;
    }
    EXPECT_GT(ties, 0);
}

TEST(MillisecondsOfDay, DropsWholeDaysAndHandlesOddValues) {
    EXPECT_EQ(MillisecondsOfDay(1.0), 0);
    EXPECT_EQ(MillisecondsOfDay(1.0 + 1.0 / 24), 3'600'000);
    EXPECT_EQ(MillisecondsOfDay(-0.5), 43'200'000);
    EXPECT_EQ(MillisecondsOfDay(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(MillisecondsOfDay(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(MillisecondsOfDay(std::numeric_limits<double>::denorm_min()), 0);
    EXPECT_EQ(MillisecondsOfDay(1e300), 0);
    EXPECT_GE(MillisecondsOfDay(12345.678), 0);
    EXPECT_LT(MillisecondsOfDay(12345.678), 86'400'000);
}

// The counter shows the exact count of ticks for a long time, then falls one second behind.
TEST(LongSums, TheTextFollowsTheCountUntilTick5162732) {
    const TimeFormat russian;
    double sum = 0;
    long firstBehind = -1;
    for (long tick = 1; tick <= 5'162'732; ++tick) {
        sum = sum + OneSecond;
        if (tick < 5'162'700)
            continue;  // the text is only compared near the turning point
        const long seconds = tick % 86'400;
        const std::string expected = std::to_string(seconds / 3600) + ":" +
                                     (seconds / 60 % 60 < 10 ? "0" : "") +
                                     std::to_string(seconds / 60 % 60) + ":" +
                                     (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
        if (TimeText(sum, russian) != expected && firstBehind < 0)
            firstBehind = tick;
    }
    EXPECT_EQ(firstBehind, 5'162'732);
}

TEST(LongSums, EveryTickUpToTheTurningPointShowsItsCount) {
    double sum = 0;
    for (long tick = 1; tick <= 5'162'731; ++tick) {
        sum = sum + OneSecond;
        ASSERT_EQ(MillisecondsOfDay(sum) / 1000, tick % 86'400) << "tick " << tick;
    }
}

}  // namespace
