// The headless backend's paint target: it keeps every drawing call, so that a test can check what
// a form draws, and measures texts by a fixed rule.
#pragma once

#include <string>
#include <vector>

#include "platform/Canvas.h"

struct CanvasCall {
    enum class Op { FillRect, FrameRect, Line, Text };
    Op op = Op::FillRect;
    TRect rect;     // FillRect, FrameRect, Text
    TPoint from;    // Line
    TPoint to;      // Line
    TColor color;   // the fill, the pen or the text
    int width = 0;  // the pen
    std::string text;
    TCanvasFont font;
    TAlignment alignment = TAlignment::taLeftJustify;
    TTextLayout layout = TTextLayout::tlTop;
};

// A text measures as many characters as it has, each half the font's pixel height wide (rounded
// up, one more when bold), and its height is the pixel height and 2: 6 × 13 pixels a character
// in the forms' font.
class RecordingCanvas : public PaintTarget {
  public:
    std::vector<CanvasCall> calls;

    void FillRect(const TRect& rect, TColor color) override;
    void FrameRect(const TRect& rect, TColor color, int width) override;
    void Line(TPoint from, TPoint to, TColor color, int width) override;
    void Text(const TRect& rect, const std::string& text, const TCanvasFont& font,
              TAlignment alignment, TTextLayout layout) override;
    TPoint TextExtent(const std::string& text, const TCanvasFont& font) override;
};
