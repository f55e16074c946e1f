// UTF-8 <-> wide strings; wchar_t is a UTF-16 code unit on Windows.
#include "platform/win32/WideText.h"

#include "platform/Utf.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide strings hold UTF-16 on Windows");

std::wstring Wide(const std::string& text) {
    std::wstring out;
    Utf8ToUtf16(text, out);
    return out;
}

void Wide(const std::string& text, std::wstring& out) {
    Utf8ToUtf16(text, out);
}

std::string Narrow(const std::wstring& text) {
    return Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

std::string Narrow(const wchar_t* text) {
    return text == nullptr ? std::string() : Narrow(std::wstring(text));
}
