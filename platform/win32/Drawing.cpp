// Drawing: the shared form and canvas fonts and the mapping of system colours.
#include "platform/win32/Drawing.h"

#include <map>
#include <utility>

namespace {

HFONT MakeFont(int pixelHeight, bool bold, bool underline) {
    // The texts are Russian: asking for the Cyrillic character set picks a face that has the
    // glyphs, whatever the system's own code page is.
    return CreateFontW(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE,
                       underline ? TRUE : FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       L"MS Sans Serif");
}

}  // namespace

HFONT FormFont(bool underline) {
    static const HFONT plain = MakeFont(11, false, false);
    static const HFONT underlined = MakeFont(11, false, true);
    return underline ? underlined : plain;
}

// A program draws with a few sizes only, so every font it asked for is kept.
HFONT CanvasFont(const TCanvasFont& font) {
    static std::map<std::pair<int, bool>, HFONT> fonts;
    const std::pair<int, bool> key{FontPixelHeight(font.Size), font.Bold};
    auto found = fonts.find(key);
    if (found == fonts.end())
        found = fonts.emplace(key, MakeFont(key.first, key.second, false)).first;
    return found->second;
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
