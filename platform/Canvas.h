// The paint box's canvas: what the program draws with, in 96-dpi pixels of the control, and the
// drawing calls that a backend carries out for it.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

// A rectangle of pixels: left and top are inside it, right and bottom just outside.
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(TPoint point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    bool operator==(const TRect&) const = default;
};

// The forms' face at a size in points; 8 points are the forms' own 11 pixels.
struct TCanvasFont {
    int Size = 8;
    bool Bold = false;
    TColor Color = clWindowText;
    bool operator==(const TCanvasFont&) const = default;
};

// The height in 96-dpi pixels of a font of `points`, at least 1.
int FontPixelHeight(int points);

struct TPen {
    TColor Color = clWindowText;
    int Width = 1;  // in pixels; less than 1 draws 1
};

struct TBrush {
    TColor Color = clBtnFace;
};

// What a backend draws on: the canvas hands it each call with its colours resolved.
//
// Pixels, the same on every backend: a filled rectangle covers its pixels from left and top up
// to right and bottom, not including those. An outline of width w is the outermost w rings of
// pixels of that area. A line straight across or down covers both of its end points and, for
// width w, w pixels across, centred on it (an even width has the extra pixel right of or below
// it). A slanted line is drawn by the system, without smoothing.
class PaintTarget {
  public:
    virtual ~PaintTarget() = default;
    virtual void FillRect(const TRect& rect, TColor color) = 0;
    virtual void FrameRect(const TRect& rect, TColor color, int width) = 0;
    virtual void Line(TPoint from, TPoint to, TColor color, int width) = 0;
    // One line of text placed in `rect` as aligned; it is not cut at the rectangle's edges.
    virtual void Text(const TRect& rect, const std::string& text, const TCanvasFont& font,
                      TAlignment alignment, TTextLayout layout) = 0;
    // The width and height of one line of text in `font`.
    virtual TPoint TextExtent(const std::string& text, const TCanvasFont& font) = 0;
};

// The pixels of a line that runs straight across or down; false for a slanted one.
bool StraightLineRect(TPoint from, TPoint to, int width, TRect& out);
// The outline of `rect` as the rectangles to fill: none for an empty rectangle.
std::vector<TRect> FrameSides(const TRect& rect, int width);

class TCanvas {
  public:
    explicit TCanvas(PaintTarget& target) : target_(target) {}

    TPen Pen;
    TBrush Brush;
    TCanvasFont Font;

    // Fills with the brush's colour.
    void FillRect(const TRect& rect);
    // Draws the outline inside the rectangle with the pen.
    void FrameRect(const TRect& rect);
    // Draws a line with the pen, both end points included.
    void Line(int x1, int y1, int x2, int y2);
    // Writes a text in the font with its top left corner at (x, y).
    void TextOut(int x, int y, const std::string& text);
    // Writes a text in the font, placed in the rectangle as aligned.
    void TextRect(const TRect& rect, const std::string& text,
                  TAlignment alignment = TAlignment::taLeftJustify,
                  TTextLayout layout = TTextLayout::tlTop);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);

  private:
    int PenWidth() const { return Pen.Width < 1 ? 1 : Pen.Width; }
    PaintTarget& target_;
};
