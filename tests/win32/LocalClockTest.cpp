// The local clock: UTC seconds from the system time and the offset of the time zone in force.
#include "platform/win32/LocalClock.h"

#include <gtest/gtest.h>

#include "platform/win32/WinApi.h"

namespace {

std::int64_t SecondsOf(const SYSTEMTIME& time) {
    FILETIME file{};
    SystemTimeToFileTime(&time, &file);
    const std::int64_t ticks =
        (static_cast<std::int64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
    return ticks / 10'000'000 - 11'644'473'600;
}

// The run sets TZ to a zone east of UTC with half an hour in its offset, so that the sign and
// the minutes show.
TEST(LocalClock, TellsUtcAndTheOffsetThatTheSystemConvertsWith) {
    SYSTEMTIME before{};
    GetSystemTime(&before);
    const LocalMoment now = ClockNow();
    SYSTEMTIME after{};
    GetSystemTime(&after);
    EXPECT_GE(now.utc, SecondsOf(before));
    EXPECT_LE(now.utc, SecondsOf(after));
    SYSTEMTIME local{};
    ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &after, &local));
    EXPECT_EQ(now.offsetMinutes, (SecondsOf(local) - SecondsOf(after)) / 60);
    EXPECT_EQ(now.offsetMinutes, 330);
}

}  // namespace
