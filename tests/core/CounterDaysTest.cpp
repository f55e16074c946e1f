// A counter's whole days as the settings dialog shows, reads and joins them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/CounterDays.h"

namespace {

TEST(CounterDaysTest, TheDaysAreThoseOfTheCountersText) {
    const struct {
        double value;
        int days;
    } cases[] = {
        {0, 0},
        {86399 / 86400.0, 0},
        {1, 1},
        {1 - 0.0001 / 86400, 1},  // rounds to the next day's 0:00:00, as its text does
        {75.68, 75},
        {3652.25, 3652},
        {-2.5, 0},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {1e9, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CounterDays(c.value), c.days) << c.value;
}

TEST(CounterDaysTest, TheDaysFieldTakesAWholeNumberInRange) {
    for (const auto& [text, days] :
         {std::pair{"0", 0}, {" 12 ", 12}, {"99999", 99999}, {"\u00A075\t", 75}, {"007", 7}})
        EXPECT_EQ(ParseCounterDays(text).value, days) << text;
    for (const char* text : {"", " ", "-1", "+1", "1.5", "1,5", "100000", "1e3", "два", "12 3"}) {
        const auto days = ParseCounterDays(text);
        EXPECT_FALSE(days) << text;
        EXPECT_EQ(days.error, "введите целое число от 0 до 99999.") << text;
    }
}

TEST(CounterDaysTest, DaysAndTheTimeOfDayMakeTheCounter) {
    EXPECT_EQ(CounterOf(0, 3600), 3600 / 86400.0);  // no days: the time field's value itself
    EXPECT_EQ(CounterOf(75, 58969), 75 + 58969 / 86400.0);
    EXPECT_EQ(CounterDays(CounterOf(99999, 86399)), 99999);
}

}  // namespace
