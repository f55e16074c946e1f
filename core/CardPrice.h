// What the time on a prepaid card costs, from the price paid for it.
#pragma once

#include <cstdint>
#include <optional>

#include "core/Money.h"

struct CardCosts {
    Kopecks hour = 0;  // the price of an hour of the card's time
    Kopecks left = 0;  // the part of the price that the time left is worth
};

// The card's costs from its price and its total and used seconds, each rounded to the kopeck
// (a half up): an hour is price × 3600 ÷ total, the money left price × left ÷ total, where
// left is the total less the used time, and nothing once the card is used up. None for a card
// with no time (total 0) or with more than kLongestCard.
std::optional<CardCosts> CardCostsOf(Kopecks price, std::int64_t totalSeconds,
                                     std::int64_t usedSeconds);
inline constexpr std::int64_t kLongestCard = 1'000'000'000;  // about 31 years

