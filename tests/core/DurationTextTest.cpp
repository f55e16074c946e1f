// Lengths of time with whole days, and the whole seconds they are counted in.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/DurationText.h"
#include "core/TimeText.h"

namespace {

TEST(DurationText, WritesWholeDaysOnlyFromOneDayOn) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "0:00:00"},
        {599, "0:09:59"},
        {36'000, "10:00:00"},
        {86'399, "23:59:59"},
        {86'400, "1 дн. 00:00:00"},
        {3 * 86'400 + 4 * 3600 + 5 * 60 + 6, "3 дн. 04:05:06"},
        {1000 * 86'400 + 86'399, "1000 дн. 23:59:59"},
        {-300, "-0:05:00"},
        {-(2 * 86'400 + 1), "-2 дн. 00:00:01"},
        {std::numeric_limits<std::int64_t>::min(), "-106751991167300 дн. 15:30:08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DurationText(c.seconds), c.text) << c.seconds;
}

TEST(WholeSeconds, CountsAsTheTimeTextsDo) {
    double sum = 0;
    for (int tick = 1; tick <= 3 * 86'400 + 7; ++tick)
        sum = sum + OneSecond;
    EXPECT_EQ(WholeSeconds(sum), 3 * 86'400 + 7);
    // The milliseconds are rounded, then the part of a second is dropped.
    constexpr double kMillisecond = 1.0 / 86'400'000;
    EXPECT_EQ(WholeSeconds(5 * OneSecond - 0.4 * kMillisecond), 5);
    EXPECT_EQ(WholeSeconds(5 * OneSecond - 0.6 * kMillisecond), 4);
    EXPECT_EQ(WholeSeconds(-(5 * OneSecond - 0.6 * kMillisecond)), -4);
    EXPECT_EQ(WholeSeconds(ZeroTime), 0);
    for (const double none : {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(), 1e300, -1e300})
        EXPECT_EQ(WholeSeconds(none), std::nullopt) << none;
}

}  // namespace
