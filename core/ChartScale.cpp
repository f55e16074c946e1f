// The chart's axis: choosing a round step and placing the bars against it.
#include "core/ChartScale.h"

#include <algorithm>
#include <limits>

ChartAxis ScaleAxis(std::int64_t maximum, const std::vector<std::int64_t>& steps, int maxLines) {
    maxLines = std::max(maxLines, 1);
    if (steps.empty())
        return {std::max<std::int64_t>(maximum, 1), 1};
    if (maximum <= 0)
        return {steps.front(), 1};
    // Marks of `step` up to `maximum`, counted so that no sum near the 64 bits' end wraps.
    const auto linesOf = [maximum](std::int64_t step) {
        return maximum / step + (maximum % step != 0 ? 1 : 0);
    };
    const auto fits = [](std::int64_t step, std::int64_t lines) {
        return step <= std::numeric_limits<std::int64_t>::max() / lines;
    };
    for (const std::int64_t step : steps) {
        const std::int64_t lines = linesOf(step);
        if (lines <= maxLines && fits(step, lines))
            return {step, static_cast<int>(lines)};
    }
    const std::int64_t step = steps.back();
    const std::int64_t lines = linesOf(step);
    // Beyond every multiple of the largest step: one mark at the maximum itself.
    if (lines > std::numeric_limits<int>::max() || !fits(step, lines))
        return {maximum, 1};
    return {step, static_cast<int>(lines)};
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

const std::vector<std::int64_t>& MoneyAxisSteps() {
    static const std::vector<std::int64_t> steps = [] {
        std::vector<std::int64_t> all;
        // Up to 5 × 10^17 kopecks, past every sum a sound journal adds up to.
        for (std::int64_t power = 1;; power *= 10) {
            for (const std::int64_t digit : {1, 2, 5})
                all.push_back(digit * power);
            if (power == 100'000'000'000'000'000)
                return all;
        }
    }();
    return steps;
}

std::string MoneyAxisText(Kopecks amount, const std::string& currency, const MoneyFormat& format) {
    if (amount == 0)
        return "0";
    std::string text = MoneyText(amount, format);
    if (amount % 100 == 0)
        text.resize(text.size() - format.decimal.size() - 2);
    return text + " " + currency;
}

int BarHeight(std::int64_t value, std::int64_t top, int height) {
    if (value <= 0 || top <= 0 || height <= 0)
        return 0;
    if (value >= top)
        return height;
    // Sums far beyond any real one are halved together first, so that the products below stay
    // inside 64 bits; a bar's pixel does not notice.
    const std::int64_t exact = std::numeric_limits<std::int64_t>::max() / 4 / height;
    while (top > exact) {
        value /= 2;
        top /= 2;
    }
    // value / top × height to the nearest pixel, in integers: no rounding of a double can move it.
    const std::int64_t pixels = (2 * value * height + top) / (2 * top);
    return static_cast<int>(std::clamp<std::int64_t>(pixels, 1, height));
}
