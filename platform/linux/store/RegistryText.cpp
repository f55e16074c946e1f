// Conversions between REG_SZ data and UTF-8 text that never lose a byte unnoticed.
#include "platform/linux/store/RegistryText.h"

#include "platform/Utf.h"

std::optional<std::string> RegStringText(const std::vector<std::uint8_t>& data) {
    if (data.size() < 2 || data.size() % 2 != 0)
        return std::nullopt;
    std::u16string units;
    units.reserve(data.size() / 2);
    for (std::size_t i = 0; i < data.size(); i += 2)
        units.push_back(char16_t(data[i] | (data[i + 1] << 8)));
    if (units.back() != 0)
        return std::nullopt;
    units.pop_back();
    if (units.find(char16_t(0)) != std::u16string::npos)
        return std::nullopt;
    std::string text = Utf16ToUtf8(units);
    if (Utf8ToUtf16(text) != units)
        return std::nullopt;  // a lone surrogate
    return text;
}

std::vector<std::uint8_t> RegStringData(const std::string& text) {
    const std::u16string units = Utf8ToUtf16(text);
    std::vector<std::uint8_t> data;
    data.reserve(2 * units.size() + 2);
    for (const char16_t unit : units) {
        data.push_back(std::uint8_t(unit & 0xFF));
        data.push_back(std::uint8_t(unit >> 8));
    }
    data.insert(data.end(), {0, 0});
    return data;
}
