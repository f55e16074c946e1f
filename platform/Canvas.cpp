// TCanvas and the pixel rules that every backend's drawing shares.
#include "platform/Canvas.h"

#include <algorithm>

int FontPixelHeight(int points) {
    // Rounded to the nearest pixel: 8 points at 96 dpi are 10.67 pixels, drawn as 11.
    const long long pixels = (static_cast<long long>(points) * 96 + 36) / 72;
    return static_cast<int>(std::clamp<long long>(pixels, 1, 1000));
}

bool StraightLineRect(TPoint from, TPoint to, int width, TRect& out) {
    const int before = (width - 1) / 2;  // pixels left of or above the line
    if (from.y == to.y) {
        out = {std::min(from.x, to.x), from.y - before, std::max(from.x, to.x) + 1,
               from.y - before + width};
        return true;
    }
    if (from.x == to.x) {
        out = {from.x - before, std::min(from.y, to.y), from.x - before + width,
               std::max(from.y, to.y) + 1};
        return true;
    }
    return false;
}

std::vector<TRect> FrameSides(const TRect& rect, int width) {
    if (rect.Empty())
        return {};
    const int across = std::min(width, rect.Height());
    const int down = std::min(width, rect.Width());
    const int innerTop = std::min(rect.top + across, rect.bottom);
    const int innerBottom = std::max(rect.bottom - across, innerTop);
    std::vector<TRect> sides = {
        {rect.left, rect.top, rect.right, innerTop},
        {rect.left, innerBottom, rect.right, rect.bottom},
        {rect.left, innerTop, rect.left + down, innerBottom},
        {rect.right - down, innerTop, rect.right, innerBottom},
    };
    std::erase_if(sides, [](const TRect& side) { return side.Empty(); });
    return sides;
}

void TCanvas::FillRect(const TRect& rect) {
    if (!rect.Empty())
        target_.FillRect(rect, Brush.Color);
}

void TCanvas::FrameRect(const TRect& rect) {
    if (!rect.Empty())
        target_.FrameRect(rect, Pen.Color, PenWidth());
}

void TCanvas::Line(int x1, int y1, int x2, int y2) {
    target_.Line({x1, y1}, {x2, y2}, Pen.Color, PenWidth());
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    TextRect({x, y, x, y}, text);
}

void TCanvas::TextRect(const TRect& rect, const std::string& text, TAlignment alignment,
                       TTextLayout layout) {
    if (!text.empty())
        target_.Text(rect, text, Font, alignment, layout);
}

int TCanvas::TextWidth(const std::string& text) {
    return text.empty() ? 0 : target_.TextExtent(text, Font).x;
}

int TCanvas::TextHeight(const std::string& text) {
    return target_.TextExtent(text.empty() ? std::string(" ") : text, Font).y;
}
