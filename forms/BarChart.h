// A bar chart drawn on a canvas: bars of values with labels under them, one bar marked, and a
// value axis of round steps whose unit the caller names (hours, money).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Canvas.h"

struct ChartBar {
    std::string label;  // under the bar; empty for none
    std::int64_t value = 0;
    bool marked = false;  // drawn in the marking colour, its label in bold
    bool operator==(const ChartBar&) const = default;
};

struct BarChartData {
    std::vector<ChartBar> bars;
    std::vector<std::int64_t> steps;                    // the axis's round steps, ascending
    std::function<std::string(std::int64_t)> axisText;  // a mark's text in the unit
};

inline constexpr TColor kBarColor{70, 130, 180};
inline constexpr TColor kMarkedBarColor{230, 120, 20};
inline constexpr TColor kGridColor{190, 190, 190};

// Draws the chart into `area` of the canvas.
void PaintBarChart(TCanvas& canvas, const TRect& area, const BarChartData& data);
