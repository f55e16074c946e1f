// The forms' and the canvas's fonts and the toolkit's colours as GDI knows them.
#pragma once

#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/win32/WinApi.h"

// MS Sans Serif, 11 pixels high (8 points at 96 dpi); made once and kept for the process.
HFONT FormFont(bool underline);
// The forms' face at the canvas font's size and weight; each one made once and kept.
HFONT CanvasFont(const TCanvasFont& font);
COLORREF ColorRefOf(TColor color);
