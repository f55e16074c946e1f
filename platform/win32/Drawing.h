// The forms' font and the toolkit's colours as GDI knows them.
#pragma once

#include "platform/Controls.h"
#include "platform/win32/WinApi.h"

// MS Sans Serif, 11 pixels high (8 points at 96 dpi); made once and kept for the process.
HFONT FormFont(bool underline);
COLORREF ColorRefOf(TColor color);
