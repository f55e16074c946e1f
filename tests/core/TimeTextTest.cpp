// Time texts in the user's format, and the card text.
#include <gtest/gtest.h>

#include "core/TimeText.h"

namespace {

double Hms(int h, int m, int s) {
    return (h * 3600 + m * 60 + s) / 86'400.0;
}

struct FormatCase {
    const char* name;
    TimeFormat format;
    double value;
    const char* text;
};

TEST(TimeText, FollowsEveryItemOfTheFormat) {
    const TimeFormat russian;
    TimeFormat zero = russian;
    zero.leadingZero = true;
    TimeFormat us{false, false, false, ":", "AM", "PM"};
    TimeFormat usZero = us;
    usZero.leadingZero = true;
    TimeFormat before{false, false, true, ".", "上午", "下午"};
    TimeFormat noDesignators{false, false, false, ":", "", ""};
    const FormatCase cases[] = {
        {"zero", russian, 0, "0:00:00"},
        {"morning", russian, Hms(9, 59, 59), "9:59:59"},
        {"ten", russian, Hms(10, 0, 0), "10:00:00"},
        {"last second", russian, Hms(23, 59, 59), "23:59:59"},
        {"a whole day", russian, 1.0, "0:00:00"},
        {"25 hours", russian, 25.0 / 24, "1:00:00"},
        {"leading zero", zero, Hms(0, 0, 1), "00:00:01"},
        {"12h midnight", us, 0, "12:00:00 AM"},
        {"12h noon", us, Hms(12, 0, 0), "12:00:00 PM"},
        {"12h afternoon", us, Hms(13, 5, 9), "1:05:09 PM"},
        {"12h morning", us, Hms(11, 59, 59), "11:59:59 AM"},
        {"12h leading zero", usZero, Hms(1, 2, 3), "01:02:03 AM"},
        {"designator first, own separator", before, Hms(15, 4, 5), "下午 3.04.05"},
        {"empty designators add no blank", noDesignators, Hms(15, 4, 5), "3:04:05"},
        {"negative", russian, -Hms(1, 0, 1), "-1:00:01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeText(c.value, c.format), c.text) << c.name;
}

TEST(CardText, JoinsTheThreeTimesWithLineFeedThenCarriageReturn) {
    const std::string text = CardText("0:00:00", "0:00:00", "0:00:00");
    EXPECT_EQ(text, "Всего:        0:00:00\n\rПрошло:    0:00:00\n\rОсталось: 0:00:00");
}

}  // namespace
