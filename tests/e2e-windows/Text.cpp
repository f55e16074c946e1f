// The Windows API's UTF-16 strings as the UTF-8 strings that the tests compare.
#include "tests/e2e-windows/Text.h"

#include <windows.h>

namespace e2e {

std::string Utf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int wideLength = static_cast<int>(text.size());
    int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, result.data(), length, nullptr,
                        nullptr);
    return result;
}

}  // namespace e2e
