// The bar chart's drawing: the axis marks on the left, the bars over the grid, the labels below.
#include "forms/BarChart.h"

#include <algorithm>

#include "core/ChartScale.h"

namespace {

// The most marks the axis takes: more would crowd its texts at the chart's usual height.
constexpr int kMaxAxisLines = 5;

}  // namespace

void PaintBarChart(TCanvas& canvas, const TRect& area, const BarChartData& data) {
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(area);
    canvas.Font = {};
    std::int64_t maximum = 0;
    for (const ChartBar& bar : data.bars)
        maximum = std::max(maximum, bar.value);
    const ChartAxis axis = ScaleAxis(maximum, data.steps, kMaxAxisLines);

    int axisWidth = 0;
    for (int line = 0; line <= axis.lines; ++line)
        axisWidth = std::max(axisWidth, canvas.TextWidth(data.axisText(axis.step * line)));
    const int textHeight = canvas.TextHeight("0");
    const TRect plot{area.left + axisWidth + 6, area.top + textHeight / 2 + 1, area.right - 2,
                     area.bottom - textHeight - 4};
    if (plot.Empty())
        return;

    canvas.Pen = {kGridColor, 1};
    for (int line = 0; line <= axis.lines; ++line) {
        const int y = plot.bottom - 1 - (plot.Height() - 1) * line / axis.lines;
        canvas.Line(plot.left, y, plot.right - 1, y);
        canvas.TextRect(
            {area.left, y - textHeight / 2, plot.left - 4, y + textHeight - textHeight / 2},
            data.axisText(axis.step * line), TAlignment::taRightJustify, TTextLayout::tlCenter);
    }

    const int count = static_cast<int>(data.bars.size());
    for (int i = 0; i < count; ++i) {
        const ChartBar& bar = data.bars[static_cast<std::size_t>(i)];
        const int left = plot.left + plot.Width() * i / count;
        const int right = plot.left + plot.Width() * (i + 1) / count;
        // A gap between bars, while they are wide enough to have one.
        const int gap = right - left > 4 ? 2 : 0;
        const int height = BarHeight(bar.value, axis.Top(), plot.Height() - 1);
        if (height > 0) {
            canvas.Brush.Color = bar.marked ? kMarkedBarColor : kBarColor;
            canvas.FillRect({left + gap / 2, plot.bottom - 1 - height, right - (gap - gap / 2),
                             plot.bottom - 1});
        }
        if (!bar.label.empty()) {
            canvas.Font.Bold = bar.marked;
            canvas.TextRect({left - 10, plot.bottom + 2, right + 10, area.bottom}, bar.label,
                            TAlignment::taCenter, TTextLayout::tlTop);
        }
    }
    canvas.Font.Bold = false;
}
