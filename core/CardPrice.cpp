// A card's hour and money left, in integers and rounded once.
#include "core/CardPrice.h"


namespace {

// a × b ÷ c rounded to the nearest, a half up, for any a ≥ 0 and b, c from 0 to kLongestCard,
// without leaving 64 bits: a = q × c + r, and r × b < kLongestCard² stays below 2^60.
Kopecks MulDivRounded(Kopecks a, std::int64_t b, std::int64_t c) {
    const Kopecks q = a / c;
    const std::int64_t r = a % c;
    const std::int64_t part = r * b;
    const Kopecks rounded = part / c + (2 * (part % c) >= c ? 1 : 0);
    return AddMoney(MultiplyMoney(q, b), rounded);
}

}  // namespace

std::optional<CardCosts> CardCostsOf(Kopecks price, std::int64_t totalSeconds,
                                     std::int64_t usedSeconds) {
    if (totalSeconds <= 0 || totalSeconds > kLongestCard || price < 0)
        return std::nullopt;
    const std::int64_t used = usedSeconds < 0 ? 0 : usedSeconds;
    const std::int64_t left = used >= totalSeconds ? 0 : totalSeconds - used;
    return CardCosts{MulDivRounded(price, 3600, totalSeconds),
                     MulDivRounded(price, left, totalSeconds)};
}
