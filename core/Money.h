// Sums of money in whole hundredths (kopecks, cents): what the user types, and the texts back.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/Parsed.h"

// Hundredths of the currency: kopecks, or cents. Money is never a binary fraction.
using Kopecks = std::int64_t;

// The largest sum the program takes in: 99 999 999,99. Prices under it keep every session's
// arithmetic far inside 64 bits.
inline constexpr Kopecks kMaxMoneyEntry = 9'999'999'999;
// Where sums stop instead of wrapping; no real journal comes near it.
inline constexpr Kopecks kMoneyLimit = std::numeric_limits<Kopecks>::max();

// a + b and a × b for sums of 0 or more, stopping at kMoneyLimit.
Kopecks AddMoney(Kopecks a, Kopecks b);
Kopecks MultiplyMoney(Kopecks a, std::int64_t b);

// How the user's locale writes a sum: the decimal separator, and the separator of thousands
// (Russian: a comma and a no-break space).
struct MoneyFormat {
    std::string decimal = ",";
    std::string group = "\u00A0";
};

// The currency's name when none was chosen.
inline const std::string kDefaultCurrency = "руб.";

// The text without the blanks around it: spaces, no-break and thin spaces, and the tab that
// comes with a cell pasted from a spreadsheet.
std::string_view TrimBlanks(std::string_view text);

// A sum as the user types it: digits with the locale's decimal separator and at most two
// decimals. Where the locale's separator is a comma, a point is taken as well (and the other
// way round), unless the locale groups thousands with it. Thousands may be set apart with
// blanks, no-break or thin spaces or the locale's own separator, in groups of three. Nothing
// is rounded: a third decimal, a sign or a sum above kMaxMoneyEntry is an error.
Parsed<Kopecks> ParseMoney(std::string_view text, const MoneyFormat& format);

// "1 234,50": thousands grouped, two decimals, in the locale's separators.
std::string MoneyText(Kopecks amount, const MoneyFormat& format);
// "12,50 руб.": the same followed by a blank and the currency's name.
std::string MoneyText(Kopecks amount, const std::string& currency, const MoneyFormat& format);

// The form kept in the store, the same whatever the locale: "1234.50".
std::string StoredMoneyText(Kopecks amount);
Parsed<Kopecks> ParseStoredMoney(std::string_view text);
