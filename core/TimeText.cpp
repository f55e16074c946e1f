// Time texts: hours, minutes and seconds of the day in the user's long time format.
#include "core/TimeText.h"

#include <cmath>

#include "platform/DateTime.h"
#include "platform/SessionApi.h"

namespace {

std::string TwoDigits(int value) {
    return std::string(1, char('0' + value / 10)) + char('0' + value % 10);
}

}  // namespace

std::string TimeText(TDateTime value, const TimeFormat& format) {
    if (std::isfinite(value) && value < 0)
        return "-" + TimeText(-value, format);
    const std::int64_t ms = MillisecondsOfDay(value);
    const int h = static_cast<int>(ms / 3'600'000);
    const int m = static_cast<int>((ms / 60'000) % 60);
    const int s = static_cast<int>((ms % 60'000) / 1000);

    int hour = h;
    if (!format.clock24)
        hour = h % 12 == 0 ? 12 : h % 12;
    const std::string hourText = format.leadingZero ? TwoDigits(hour) : std::to_string(hour);
    std::string text = hourText + format.separator + TwoDigits(m) + format.separator + TwoDigits(s);
    if (format.clock24)
        return text;

    // An empty designator adds no blank either.
    const std::string& designator = h < 12 ? format.am : format.pm;
    if (designator.empty())
        return text;
    return format.designatorFirst ? designator + " " + text : text + " " + designator;
}

std::string TimeText(TDateTime value) {
    return TimeText(value, PlatformSession().CurrentTimeFormat());
}

std::string CardText(const std::string& total, const std::string& used, const std::string& left) {
    const std::string lineBreak = "\n\r";
    return "Всего:        " + total + lineBreak + "Прошло:    " + used + lineBreak +
           "Осталось: " + left;
}
