// The paint box's drawing with a QPainter, in the widget's logical pixels: at a scale of 2 each
// of them is 2 × 2 pixels of the screen, and texts are drawn at the screen's resolution.
#pragma once

#include <QFont>
#include <QPainter>

#include "platform/Canvas.h"

// The forms' face at the canvas font's size and weight.
QFont CanvasQFont(const TCanvasFont& font);

class QtCanvas : public PaintTarget {
  public:
    // Draws with `painter`, which is active on the paint box's widget.
    explicit QtCanvas(QPainter& painter);

    void FillRect(const TRect& rect, TColor color) override;
    void FrameRect(const TRect& rect, TColor color, int width) override;
    void Line(TPoint from, TPoint to, TColor color, int width) override;
    void Text(const TRect& rect, const std::string& text, const TCanvasFont& font,
              TAlignment alignment, TTextLayout layout) override;
    TPoint TextExtent(const std::string& text, const TCanvasFont& font) override;

  private:
    QPainter& painter_;
};
