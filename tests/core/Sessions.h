// Connections and tariffs written as a person reads them, for the billing tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/Billing.h"
#include "core/Calendar.h"
#include "core/TariffText.h"

// Days of March 2026 by weekday.
inline constexpr LocalDate kMonday{2026, 3, 2};
inline constexpr LocalDate kTuesday{2026, 3, 3};
inline constexpr LocalDate kFriday{2026, 3, 6};
inline constexpr LocalDate kSaturday{2026, 3, 7};

// Moscow's offset, so that local and UTC days differ in the evening.
inline constexpr int kMoscow = 180;

// A connection of `seconds` that began on `date` at h:m:s of a local clock `offset` minutes
// ahead of UTC.
inline SessionTime At(LocalDate date, int h, int m, int s, std::int64_t seconds,
                      int offset = kMoscow) {
    const std::int64_t local = DayNumber(date) * kSecondsPerDay + h * 3600 + m * 60 + s;
    return {local - std::int64_t{offset} * 60, offset, seconds};
}

inline Tariff TariffOf(const char* line) {
    const auto parsed = ParseTariffText(line);
    EXPECT_TRUE(parsed) << line << ": " << parsed.error;
    return parsed.value.value_or(Tariff{});
}
