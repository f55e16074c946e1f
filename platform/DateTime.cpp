// Exact rounding of a day fraction to milliseconds, in integers only.
#include "platform/DateTime.h"

#include <climits>
#include <cmath>

namespace {

// A 128-bit unsigned number as two halves; only what the rounding needs.
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

U128 Multiply(std::uint64_t a, std::uint32_t b) {
    const std::uint64_t low = (a & 0xFFFFFFFFu) * b;
    const std::uint64_t high = (a >> 32) * b + (low >> 32);
    return {high >> 32, (high << 32) | (low & 0xFFFFFFFFu)};
}

U128 ShiftRight(U128 x, int s) {
    if (s == 0)
        return x;
    if (s >= 128)
        return {};
    if (s >= 64)
        return {0, x.hi >> (s - 64)};
    return {x.hi >> s, (x.lo >> s) | (x.hi << (64 - s))};
}

// Compares the low `s` bits of x with 2^(s-1): -1 below, 0 equal, 1 above.
int CompareRemainderWithHalf(U128 x, int s) {
    if (s <= 0)
        return -1;
    if (s > 128)
        return -1;
    // The remainder's bits are x mod 2^s; the half is bit s-1 alone.
    const auto bit = [&](int i) -> bool {
        return i >= 64 ? ((x.hi >> (i - 64)) & 1u) != 0 : ((x.lo >> i) & 1u) != 0;
    };
    if (!bit(s - 1))
        return -1;
    const int lowBits = s - 1;  // bits below the half must all be zero for a tie
    bool anyBelow = false;
    if (lowBits >= 64) {
        anyBelow =
            x.lo != 0 || (lowBits > 64 && (x.hi & ((std::uint64_t{1} << (lowBits - 64)) - 1)) != 0);
    } else if (lowBits > 0) {
        anyBelow = (x.lo & ((std::uint64_t{1} << lowBits) - 1)) != 0;
    }
    return anyBelow ? 1 : 0;
}

std::uint64_t ModDay(U128 x) {
    const std::uint64_t day = kMillisecondsPerDay;
    // 2^64 mod day, then (hi * 2^64 + lo) mod day without overflow: both factors are below 2^27.
    const std::uint64_t twoTo64ModDay = ((~std::uint64_t{0}) % day + 1) % day;
    return ((x.hi % day) * twoTo64ModDay % day + x.lo % day) % day;
}

// |value| × 86,400,000 rounded once to the nearest whole number, ties to even; nothing for a
// value that is not finite or that is a whole number of days of 2^53 or more.
std::optional<U128> RoundedMilliseconds(TDateTime value) {
    if (!std::isfinite(value))
        return std::nullopt;
    value = std::fabs(value);
    if (value == 0)
        return U128{};
    int exponent = 0;
    const double mantissa = std::frexp(value, &exponent);  // value = mantissa * 2^exponent
    const auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    const int shift = 53 - exponent;  // value = m / 2^shift
    if (shift <= 0)
        return std::nullopt;
    const U128 product = Multiply(m, static_cast<std::uint32_t>(kMillisecondsPerDay));
    U128 quotient = ShiftRight(product, shift);
    const int half = CompareRemainderWithHalf(product, shift);
    if (half > 0 || (half == 0 && (quotient.lo & 1u) != 0)) {
        if (++quotient.lo == 0)
            ++quotient.hi;
    }
    return quotient;
}

}  // namespace

std::int64_t MillisecondsOfDay(TDateTime value) {
    // A whole number of days too large for a fraction has nothing within its day.
    const auto rounded = RoundedMilliseconds(value);
    return rounded ? static_cast<std::int64_t>(ModDay(*rounded)) : 0;
}

std::optional<std::int64_t> WholeMilliseconds(TDateTime value) {
    const auto rounded = RoundedMilliseconds(value);
    if (!rounded || rounded->hi != 0 || rounded->lo > std::uint64_t{INT64_MAX})
        return std::nullopt;
    const auto ms = static_cast<std::int64_t>(rounded->lo);
    return value < 0 ? -ms : ms;
}
