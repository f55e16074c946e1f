// GdiCanvas: rectangles and straight lines as fills of exact pixels, slanted lines with pens,
// texts with DrawTextW in the forms' face.
#include "platform/win32/GdiCanvas.h"

#include "platform/win32/Drawing.h"
#include "platform/win32/WideText.h"

namespace {

RECT RectOf(const TRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

UINT TextFlags(TAlignment alignment, TTextLayout layout) {
    UINT flags = DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
    switch (alignment) {
        case TAlignment::taLeftJustify:
            flags |= DT_LEFT;
            break;
        case TAlignment::taRightJustify:
            flags |= DT_RIGHT;
            break;
        case TAlignment::taCenter:
            flags |= DT_CENTER;
            break;
    }
    switch (layout) {
        case TTextLayout::tlTop:
            flags |= DT_TOP;
            break;
        case TTextLayout::tlCenter:
            flags |= DT_VCENTER;
            break;
        case TTextLayout::tlBottom:
            flags |= DT_BOTTOM;
            break;
    }
    return flags;
}

}  // namespace

GdiCanvas::GdiCanvas(HDC dc) : dc_(dc), savedState_(SaveDC(dc)) {
    SetBkMode(dc_, TRANSPARENT);
}

GdiCanvas::~GdiCanvas() {
    RestoreDC(dc_, savedState_);
}

// The device context's own brush: no brush is made per rectangle.
void GdiCanvas::FillRect(const TRect& rect, TColor color) {
    const RECT area = RectOf(rect);
    SetDCBrushColor(dc_, ColorRefOf(color));
    ::FillRect(dc_, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiCanvas::FrameRect(const TRect& rect, TColor color, int width) {
    for (const TRect& side : FrameSides(rect, width))
        FillRect(side, color);
}

// GDI leaves out a line's last pixel, and centres a wide pen differently from the canvas's
// rule: lines across and down are filled rectangles. A slanted line of width 1 gets its last
// pixel added.
void GdiCanvas::Line(TPoint from, TPoint to, TColor color, int width) {
    TRect straight;
    if (StraightLineRect(from, to, width, straight)) {
        FillRect(straight, color);
        return;
    }
    const COLORREF colour = ColorRefOf(color);
    if (width == 1) {
        SelectObject(dc_, GetStockObject(DC_PEN));
        SetDCPenColor(dc_, colour);
        MoveToEx(dc_, from.x, from.y, nullptr);
        LineTo(dc_, to.x, to.y);
        SetPixelV(dc_, to.x, to.y, colour);
        return;
    }
    const LOGBRUSH brush = {BS_SOLID, colour, 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, static_cast<DWORD>(width),
                            &brush, 0, nullptr);
    const HGDIOBJ old = SelectObject(dc_, pen);
    MoveToEx(dc_, from.x, from.y, nullptr);
    LineTo(dc_, to.x, to.y);
    SelectObject(dc_, old);
    DeleteObject(pen);
}

void GdiCanvas::Text(const TRect& rect, const std::string& text, const TCanvasFont& font,
                     TAlignment alignment, TTextLayout layout) {
    RECT area = RectOf(rect);
    SelectObject(dc_, CanvasFont(font));
    SetTextColor(dc_, ColorRefOf(font.Color));
    Wide(text, wide_);
    DrawTextW(dc_, wide_.c_str(), static_cast<int>(wide_.size()), &area,
              TextFlags(alignment, layout));
}

TPoint GdiCanvas::TextExtent(const std::string& text, const TCanvasFont& font) {
    SelectObject(dc_, CanvasFont(font));
    Wide(text, wide_);
    SIZE size = {};
    GetTextExtentPoint32W(dc_, wide_.c_str(), static_cast<int>(wide_.size()), &size);
    return {size.cx, size.cy};
}
