// A tariff's zone as the user types and reads it: weekdays "Пн-Пт" or "Сб,Вс", hours
// "23:00-07:00", a price per minute in the locale's way.
#pragma once

#include <string>
#include <string_view>

#include "core/Money.h"
#include "core/Parsed.h"
#include "core/Tariff.h"

// "Пн-Пт", "Сб,Вс"; "все дни" for the whole week.
std::string ZoneDaysText(unsigned days);
// "23:00-07:00"; "весь день" for the whole day.
std::string ZoneHoursText(const TariffZone& zone);

// The zone from its three fields. Days are listed with "," and ranged with "-", also across
// Sunday ("Пт-Пн"); hours run from HH:MM to HH:MM (or a whole hour "9"), past midnight when
// the end comes first, with or without blanks around the dash.
// Empty days or "все дни" stand for the whole week, empty hours or "весь день" for the whole
// day. A field that does not read gives a message naming it.
Parsed<TariffZone> ParseZone(std::string_view days, std::string_view hours, std::string_view price,
                             const MoneyFormat& format);
