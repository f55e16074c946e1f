// CSV cells and rows: quoting, and formulas kept out.
#include "core/CsvText.h"

#include <string_view>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An optional minus, digits, and at most one decimal separator with digits after it.
bool IsPlainNumber(const std::string& value) {
    std::size_t i = !value.empty() && value.front() == '-' ? 1 : 0;
    const std::size_t wholeStart = i;
    while (i < value.size() && IsDigit(value[i]))
        ++i;
    if (i == wholeStart)
        return false;
    if (i < value.size() && (value[i] == '.' || value[i] == ',')) {
        const std::size_t fractionStart = ++i;
        while (i < value.size() && IsDigit(value[i]))
            ++i;
        if (i == fractionStart)
            return false;
    }
    return i == value.size();
}

bool StartsFormula(const std::string& value) {
    constexpr std::string_view kFormulaStarts = "=+-@\t\r";
    return !value.empty() && kFormulaStarts.find(value.front()) != std::string_view::npos;
}

}  // namespace

std::string CsvField(const std::string& value) {
    if (IsPlainNumber(value))
        return value;
    const std::string text = StartsFormula(value) ? "'" + value : value;
    if (text.find_first_of(";\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CsvRow(const std::vector<std::string>& values) {
    std::string row;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            row += ';';
        row += CsvField(values[i]);
    }
    return row + "\r\n";
}
