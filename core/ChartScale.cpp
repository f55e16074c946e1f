// The chart's axis: choosing a round step and placing the bars against it.
#include "core/ChartScale.h"

#include <algorithm>

ChartAxis ScaleAxis(std::int64_t maximum, const std::vector<std::int64_t>& steps, int maxLines) {
    maxLines = std::max(maxLines, 1);
    if (steps.empty())
        return {std::max<std::int64_t>(maximum, 1), 1};
    if (maximum <= 0)
        return {steps.front(), 1};
    for (const std::int64_t step : steps) {
        const std::int64_t lines = (maximum + step - 1) / step;
        if (lines <= maxLines)
            return {step, static_cast<int>(lines)};
    }
    const std::int64_t step = steps.back();
    return {step, static_cast<int>((maximum + step - 1) / step)};
}

const std::vector<std::int64_t>& TimeAxisSteps() {
    static const std::vector<std::int64_t> steps = {
        15 * 60, 30 * 60, 3600, 2 * 3600, 3 * 3600, 4 * 3600, 6 * 3600, 12 * 3600, 24 * 3600};
    return steps;
}

std::string TimeAxisText(std::int64_t seconds) {
    if (seconds == 0)
        return "0";
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    if (minutes == 0)
        return std::to_string(hours) + " ч";
    const std::string mm = (minutes < 10 ? "0" : "") + std::to_string(minutes);
    return std::to_string(hours) + ":" + mm + (hours > 0 ? " ч" : "");
}

int BarHeight(std::int64_t value, std::int64_t top, int height) {
    if (value <= 0 || top <= 0 || height <= 0)
        return 0;
    if (value >= top)
        return height;
    // value / top × height to the nearest pixel, in integers: no rounding of a double can move it.
    const std::int64_t pixels = (2 * value * height + top) / (2 * top);
    return static_cast<int>(std::clamp<std::int64_t>(pixels, 1, height));
}
