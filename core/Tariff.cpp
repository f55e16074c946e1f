// Which price holds at a moment of the local clock.
#include "core/Tariff.h"

#include "core/Calendar.h"

namespace {

bool HasDay(unsigned days, std::int64_t day) {
    return (days >> WeekdayOfDayNumber(day) & 1u) != 0;
}

bool Holds(const TariffZone& zone, std::int64_t day, int minute) {
    if (zone.fromMinute < zone.toMinute)
        return HasDay(zone.days, day) && minute >= zone.fromMinute && minute < zone.toMinute;
    return (HasDay(zone.days, day) && minute >= zone.fromMinute) ||
           (HasDay(zone.days, day - 1) && minute < zone.toMinute);
}

}  // namespace

Kopecks PriceAt(const Tariff& tariff, std::int64_t second) {
    const std::int64_t day = FloorDiv(second, kSecondsPerDay);
    const int minute = static_cast<int>((second - day * kSecondsPerDay) / 60);
    for (const auto& zone : tariff.zones) {
        if (Holds(zone, day, minute))
            return zone.pricePerMinute;
    }
    return tariff.pricePerMinute;
}

std::int64_t NextPriceChange(const Tariff& tariff, std::int64_t second) {
    const std::int64_t midnight = FloorDiv(second, kSecondsPerDay) * kSecondsPerDay;
    const std::int64_t ofDay = second - midnight;
    std::int64_t next = kSecondsPerDay;
    for (const auto& zone : tariff.zones) {
        for (const int minute : {zone.fromMinute, zone.toMinute}) {
            const std::int64_t at = std::int64_t{minute} * 60;
            if (at > ofDay && at < next)
                next = at;
        }
    }
    return midnight + next;
}
