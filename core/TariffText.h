// A tariff as one line of text: how the store keeps it and how the journal records a change.
//
//   price 1.20; step 60/1; fee 0.50; minimum 1.00; zone Mo-Fr 23:00-07:00 0.60; zone Sa,Su 0.80
//
// Parts are parted by ";" and their words by blanks. "price" (per minute) is required; "step"
// is "1/1" when left out; "fee" (per connection) and "minimum" (per connection) are 0 when left
// out. Each "zone" names its weekdays (Mo Tu We Th Fr Sa Su, lists with "," and ranges with
// "-", also across Sunday: "Fr-Mo"), its hours (HH:MM-HH:MM; an end before the start runs
// past midnight; "24:00" ends at midnight; left out, the whole day) and its price per minute;
// zones count in their order. Sums have a point and at most two decimals, whatever the locale.
#pragma once

#include <string>
#include <string_view>

#include "core/Parsed.h"
#include "core/Tariff.h"

// The line in its shortest form: parts in the order above, a zero fee or minimum and a
// whole day's hours left out. Reading it gives the same tariff back.
std::string TariffText(const Tariff& tariff);
Parsed<Tariff> ParseTariffText(std::string_view text);
