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

COLORREF ColorRefOf(TColor color) {
    switch (color.system) {
        case TSystemColor::WindowText:
            return GetSysColor(COLOR_WINDOWTEXT);
        case TSystemColor::BtnFace:
            return GetSysColor(COLOR_BTNFACE);
        case TSystemColor::None:
            break;
    }
    return RGB(color.red, color.green, color.blue);
}
