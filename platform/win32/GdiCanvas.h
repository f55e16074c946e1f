// The paint box's drawing on a GDI device context.
#pragma once

#include <string>

#include "platform/Canvas.h"
#include "platform/win32/WinApi.h"

class GdiCanvas : public PaintTarget {
  public:
    // Draws on `dc`, whose font, pen and text settings it gives back when it goes.
    explicit GdiCanvas(HDC dc);
    ~GdiCanvas() override;
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    void FillRect(const TRect& rect, TColor color) override;
    void FrameRect(const TRect& rect, TColor color, int width) override;
    void Line(TPoint from, TPoint to, TColor color, int width) override;
    void Text(const TRect& rect, const std::string& text, const TCanvasFont& font,
              TAlignment alignment, TTextLayout layout) override;
    TPoint TextExtent(const std::string& text, const TCanvasFont& font) override;

  private:
    HDC dc_;
    int savedState_;
    std::wstring wide_;
};
