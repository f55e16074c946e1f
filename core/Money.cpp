// Reading and writing sums of money in whole hundredths, with integers only.
#include "core/Money.h"

#include <array>
#include <vector>

Kopecks AddMoney(Kopecks a, Kopecks b) {
    Kopecks sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return kMoneyLimit;
    return sum;
}

Kopecks MultiplyMoney(Kopecks a, std::int64_t b) {
    Kopecks product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return kMoneyLimit;
    return product;
}

std::string_view TrimBlanks(std::string_view text) {
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view blank : {" ", "\u00A0", "\u202F", "\u2009", "\t"}) {
            if (text.starts_with(blank)) {
                text.remove_prefix(blank.size());
                trimmed = true;
            }
            if (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                trimmed = true;
            }
        }
    }
    return text;
}

namespace {

// The blanks people put between groups of thousands.
constexpr std::array<std::string_view, 4> kBlanks = {" ", "\u00A0", "\u202F", "\u2009"};

// Unlike starts_with, an empty separator never matches, so it cannot match forever.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.starts_with(prefix);
}

std::string Example(const MoneyFormat& format) {
    return "12" + format.decimal + "50";
}

std::string TooManyDecimals(std::string_view separator) {
    if (separator == ",")
        return "Не больше двух знаков после запятой.";
    if (separator == ".")
        return "Не больше двух знаков после точки.";
    return "Не больше двух знаков в дробной части.";
}

// Ungrouped, or a first group of one to three digits followed by groups of three: a blank
// elsewhere is more likely a slip than a thousands separator.
bool WellGrouped(const std::vector<int>& groupLengths) {
    if (groupLengths.size() == 1)
        return true;
    if (groupLengths[0] < 1 || groupLengths[0] > 3)
        return false;
    for (std::size_t i = 1; i < groupLengths.size(); ++i) {
        if (groupLengths[i] != 3)
            return false;
    }
    return true;
}

}  // namespace

Parsed<Kopecks> ParseMoney(std::string_view text, const MoneyFormat& format) {
    using Result = Parsed<Kopecks>;
    text = TrimBlanks(text);
    if (text.empty())
        return Result::Fail("Введите сумму.");
    if (StartsWith(text, "-") || StartsWith(text, "\u2212"))
        return Result::Fail("Сумма не может быть меньше нуля.");
    const std::string notAnAmount = "Сумма пишется цифрами, например " + Example(format) + ".";

    // The separators this locale's user may mean as the decimal one.
    std::vector<std::string_view> decimals = {format.decimal};
    const std::string_view other = format.decimal == "," ? "." : format.decimal == "." ? "," : "";
    if (!other.empty() && format.group != other)
        decimals.push_back(other);
    std::vector<std::string_view> groups(kBlanks.begin(), kBlanks.end());
    if (!format.group.empty() && format.group != format.decimal)
        groups.push_back(format.group);

    Kopecks units = 0;
    bool tooLarge = false;
    std::vector<int> groupLengths = {0};  // digits in each group of the whole part
    std::string_view separator;           // the decimal separator used, if any
    int decimalDigits = 0;
    int fraction = 0;
    while (!text.empty()) {
        const char c = text.front();
        if (c >= '0' && c <= '9') {
            if (separator.empty()) {
                ++groupLengths.back();
                if (!tooLarge) {
                    units = units * 10 + (c - '0');
                    tooLarge = units > kMaxMoneyEntry / 100;
                }
            } else {
                ++decimalDigits;
                if (decimalDigits <= 2)
                    fraction = fraction * 10 + (c - '0');
            }
            text.remove_prefix(1);
            continue;
        }
        bool matched = false;
        if (separator.empty()) {
            for (const auto decimal : decimals) {
                if (StartsWith(text, decimal)) {
                    separator = decimal;
                    text.remove_prefix(decimal.size());
                    matched = true;
                    break;
                }
            }
            for (std::size_t i = 0; !matched && i < groups.size(); ++i) {
                if (StartsWith(text, groups[i])) {
                    groupLengths.push_back(0);
                    text.remove_prefix(groups[i].size());
                    matched = true;
                }
            }
        }
        if (!matched)
            return Result::Fail(notAnAmount);
    }
    if (groupLengths.size() == 1 && groupLengths[0] == 0 && decimalDigits == 0)
        return Result::Fail(notAnAmount);
    if (!WellGrouped(groupLengths)) {
        return Result::Fail("Тысячи отделяются по три цифры, например 1 234" + format.decimal +
                            "50.");
    }
    if (decimalDigits > 2)
        return Result::Fail(TooManyDecimals(separator));
    if (decimalDigits == 1)
        fraction *= 10;
    const Kopecks amount = tooLarge ? kMaxMoneyEntry + 1 : units * 100 + fraction;
    if (amount > kMaxMoneyEntry)
        return Result::Fail("Слишком большая сумма: не больше " +
                            MoneyText(kMaxMoneyEntry, format) + ".");
    return Result::Ok(amount);
}

std::string MoneyText(Kopecks amount, const MoneyFormat& format) {
    // The magnitude as unsigned, so that even the most negative number has one.
    const std::uint64_t magnitude =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    const std::string digits = std::to_string(magnitude / 100);
    std::string text = amount < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += format.group;
        text += digits[i];
    }
    const int fraction = static_cast<int>(magnitude % 100);
    return text + format.decimal + char('0' + fraction / 10) + char('0' + fraction % 10);
}

std::string MoneyText(Kopecks amount, const std::string& currency, const MoneyFormat& format) {
    return MoneyText(amount, format) + " " + currency;
}

std::string StoredMoneyText(Kopecks amount) {
    return MoneyText(amount, MoneyFormat{".", ""});
}

Parsed<Kopecks> ParseStoredMoney(std::string_view text) {
    return ParseMoney(text, MoneyFormat{".", ""});
}
