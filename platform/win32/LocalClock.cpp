// The clock from the system time and the time zone's bias in force now (standard or daylight).
#include "platform/win32/LocalClock.h"

#include "platform/win32/WinApi.h"

namespace {

// 100-nanosecond intervals from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochInFileTime = 116'444'736'000'000'000;
constexpr std::int64_t kFileTimePerSecond = 10'000'000;

}  // namespace

LocalMoment ClockNow() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const std::int64_t ticks =
        (static_cast<std::int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    TIME_ZONE_INFORMATION zone{};
    LONG bias = 0;
    switch (GetTimeZoneInformation(&zone)) {
        case TIME_ZONE_ID_DAYLIGHT:
            bias = zone.Bias + zone.DaylightBias;
            break;
        case TIME_ZONE_ID_STANDARD:
            bias = zone.Bias + zone.StandardBias;
            break;
        case TIME_ZONE_ID_UNKNOWN:
            bias = zone.Bias;
            break;
        default:  // no zone known: UTC
            break;
    }
    // Windows' bias is UTC minus local time.
    return {(ticks - kUnixEpochInFileTime) / kFileTimePerSecond, static_cast<int>(-bias)};
}

int ClockOffsetAt(std::int64_t utc) {
    const std::int64_t ticks = utc * kFileTimePerSecond + kUnixEpochInFileTime;
    const FILETIME moment{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    FILETIME localMoment{};
    // The zone's rules for the year of the moment; a moment out of Windows' range has UTC's.
    if (!FileTimeToSystemTime(&moment, &universal) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local) ||
        !SystemTimeToFileTime(&local, &localMoment))
        return 0;
    const std::int64_t localTicks =
        (static_cast<std::int64_t>(localMoment.dwHighDateTime) << 32) | localMoment.dwLowDateTime;
    return static_cast<int>((localTicks - ticks) / (kFileTimePerSecond * 60));
}
