// The value axis of a bar chart: from 0 up in equal round steps of the values' unit, and the
// height of a bar against it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Money.h"

struct ChartAxis {
    std::int64_t step = 1;
    int lines = 1;  // the marks above 0
    std::int64_t Top() const { return step * lines; }
    bool operator==(const ChartAxis&) const = default;
};

// The axis for values from 0 to `maximum`: the smallest of the round `steps` (ascending, all
// above 0) that reaches it in at most `maxLines` marks; past the largest step, that step as
// often as it takes, and where even that would pass the 64 bits, one mark at the maximum. Values
// of 0 or less get one mark of the smallest step.
ChartAxis ScaleAxis(std::int64_t maximum, const std::vector<std::int64_t>& steps, int maxLines);

// Round steps for lengths of time in seconds: 15 and 30 minutes, then 1 to 24 hours.
const std::vector<std::int64_t>& TimeAxisSteps();
// The mark of a length of time on the axis: "0", "0:15", "1 ч", "12 ч", "1:30 ч" where a step
// leaves minutes.
std::string TimeAxisText(std::int64_t seconds);

// Round steps for sums of money in kopecks: 1, 2 and 5 of each power of ten, from a kopeck up.
const std::vector<std::int64_t>& MoneyAxisSteps();
// The mark of a sum on the axis, in the currency: "0", "0,50 руб.", "20 руб.", "1 000 руб."; whole
// sums go without their kopecks.
std::string MoneyAxisText(Kopecks amount, const std::string& currency, const MoneyFormat& format);

// The height in pixels of a bar of `value` on an axis of `top` that is `height` pixels high,
// rounded to the nearest pixel; any value above 0 shows with at least one pixel, and a value
// above the axis stops at its top.
int BarHeight(std::int64_t value, std::int64_t top, int height);
