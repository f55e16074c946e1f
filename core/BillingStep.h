// The billing step as providers write it, "60/1": the first unit billed whole, then units.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Parsed.h"

struct BillingStep {
    int first = 1;  // seconds of the first unit, billed whole
    int next = 1;   // seconds of each unit after it
    bool operator==(const BillingStep&) const = default;
};

// A unit is at least one second and at most an hour.
inline constexpr int kLongestBillingUnit = 3600;

// "N/M" in whole seconds, blanks allowed around the slash: "1/1", "60/1", "60/60", "30/30".
Parsed<BillingStep> ParseBillingStep(std::string_view text);
std::string BillingStepText(const BillingStep& step);

// The seconds billed for a connection of `seconds` counted seconds: none for none, else the
// first unit whole, then whole units for the rest, rounded up.
std::int64_t BilledSeconds(const BillingStep& step, std::int64_t seconds);
