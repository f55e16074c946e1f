// Conversions between the program's UTF-8 texts and UTF-16.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(const std::string& text);
// The code point that starts at byte `i`, moving `i` past it; U+FFFD where the text is not
// well-formed.
char32_t DecodeUtf8(const std::string& text, std::size_t& i);

// Puts the UTF-16 code units of the UTF-8 text into `out`, a string of 16-bit units, in one
// pass; the string keeps its storage when the text fits in it.
template <class Units>
void Utf8ToUtf16(const std::string& text, Units& out) {
    // Never more units than bytes: each code point takes at least as many bytes as units.
    out.resize(text.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            out[n++] = static_cast<typename Units::value_type>(text[i++]);
            continue;
        }
        const char32_t cp = DecodeUtf8(text, i);
        if (cp >= 0x10000) {
            out[n++] = static_cast<typename Units::value_type>(0xD800 + ((cp - 0x10000) >> 10));
            out[n++] = static_cast<typename Units::value_type>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out[n++] = static_cast<typename Units::value_type>(cp);
        }
    }
    out.resize(n);
}
std::string Utf16ToUtf8(const std::u16string& text);
// The characters of a UTF-8 text: every byte but a continuation byte starts one.
std::size_t Utf8Characters(std::string_view text);
// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t cp);
