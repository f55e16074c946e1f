// Drawing: the shared form fonts and the mapping of system colours.
#include "platform/win32/Drawing.h"

namespace {

HFONT MakeFont(bool underline) {
    // The texts are Russian: asking for the Cyrillic character set picks a face that has the
    // glyphs, whatever the system's own code page is.
    return CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, underline ? TRUE : FALSE, FALSE,
                       RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
}

}  // namespace

HFONT FormFont(bool underline) {
    static const HFONT plain = MakeFont(false);
    static const HFONT underlined = MakeFont(true);
    return underline ? underlined : plain;
}

// A system colour has the top bit set and the colour index in the low byte.
COLORREF ColorRefOf(TColor color) {
    if ((color & 0x80000000u) != 0)
        return GetSysColor(static_cast<int>(color & 0xFFu));
    return static_cast<COLORREF>(color);
}
