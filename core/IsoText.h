// Dates, months and moments as ISO 8601 writes them, for the exports and the command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Calendar.h"

// "2026-12-17"
std::string IsoDate(const LocalDate& date);
// "2026-12"
std::string IsoMonth(const YearMonth& month);
// The local time with its offset, "2026-12-17T09:30:00+03:00".
std::string IsoMoment(const LocalMoment& moment);
// A date written exactly "YYYY-MM-DD"; none for any other text or a date that does not exist.
std::optional<LocalDate> ParseIsoDate(std::string_view text);
