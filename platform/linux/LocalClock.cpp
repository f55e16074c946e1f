// The clock from time() and the C library's local time, which follows TZ and /etc/localtime.
#include "platform/linux/LocalClock.h"

#include <ctime>

LocalMoment ClockNow() {
    const std::time_t now = std::time(nullptr);
    // tzset() looks at TZ and the zone file again (one stat when nothing changed), so a
    // change of the time zone shows at once; localtime_r alone keeps the zone it first read.
    ::tzset();
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr)
        return {now, 0};
    return {now, static_cast<int>(local.tm_gmtoff / 60)};
}

int ClockOffsetAt(std::int64_t utc) {
    const auto moment = static_cast<std::time_t>(utc);
    std::tm local{};
    if (::localtime_r(&moment, &local) == nullptr)
        return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}
