// A tariff for the per-second mode: a price per minute, a billing step, charges per connection
// and cheaper (or dearer) hours and days.
#pragma once

#include <cstdint>
#include <vector>

#include "core/BillingStep.h"
#include "core/Money.h"

// Weekdays as bits: bit 0 is Monday, bit 6 Sunday.
inline constexpr unsigned kEveryDay = 0x7F;
inline constexpr int kMinutesPerDay = 1440;

// A price for chosen weekdays and hours of the local clock. A zone whose end comes before its
// start runs past midnight, and the part after midnight belongs to the day it began on: a zone
// of Fridays from 23:00 to 07:00 holds Saturday's first seven hours and not Friday's.
struct TariffZone {
    unsigned days = kEveryDay;
    int fromMinute = 0;             // 0 to 1439, the first minute of the day in the zone
    int toMinute = kMinutesPerDay;  // 1 to 1440, the first minute no longer in it; never equal
    Kopecks pricePerMinute = 0;
    bool operator==(const TariffZone&) const = default;
};

struct Tariff {
    Kopecks pricePerMinute = 0;
    BillingStep step;
    Kopecks connectionFee = 0;      // added to every connection
    Kopecks minimumCharge = 0;      // the least a connection's time costs, before the fee
    std::vector<TariffZone> zones;  // the first that holds a moment gives its price
    bool operator==(const Tariff&) const = default;
};

// The price per minute of the local moment `second` (seconds of the local clock counted from
// 1 January 1970): that of the first zone holding it, else the tariff's own.
Kopecks PriceAt(const Tariff& tariff, std::int64_t second);
// The first second after `second` at which the price may change: the next start or end of a
// zone, or the next midnight.
std::int64_t NextPriceChange(const Tariff& tariff, std::int64_t second);
