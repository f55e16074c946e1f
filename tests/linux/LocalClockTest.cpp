// The local clock: UTC seconds from the system clock and the offset of the zone in force now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/linux/LocalClock.h"

namespace {

// TZ set for the test, and as it was afterwards.
class ZoneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* zone = std::getenv("TZ"))
            saved_ = zone;
    }
    void TearDown() override {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    static void SetZone(const char* zone) { ::setenv("TZ", zone, 1); }

  private:
    std::optional<std::string> saved_;
};

TEST_F(ZoneTest, TheOffsetIsTheZonesNowAndFollowsAChangeAtOnce) {
    struct Case {
        const char* zone;  // POSIX zones: the offset west of UTC
        int offsetMinutes;
    };
    for (const Case& c : {Case{"UTC0", 0}, Case{"MSK-3", 180}, Case{"IST-5:30", 330},
                          Case{"NPT-5:45", 345}, Case{"HST10", -600}, Case{"MSK-3", 180}}) {
        SetZone(c.zone);
        const std::time_t before = std::time(nullptr);
        const LocalMoment now = ClockNow();
        EXPECT_EQ(now.offsetMinutes, c.offsetMinutes) << c.zone;
        EXPECT_GE(now.utc, before);
        EXPECT_LE(now.utc, std::time(nullptr));
    }
}

// Past and future moments have the offset of their own season, in a POSIX rule and in the zone
// database's Berlin.
TEST_F(ZoneTest, AMomentsOffsetIsThatOfItsSeason) {
    for (const char* zone : {"CET-1CEST,M3.5.0,M10.5.0/3", "Europe/Berlin"}) {
        SetZone(zone);
        ClockNow();  // reads the zone
        // 29 March 2026 01:00 UTC: 02:00 CET becomes 03:00 CEST; 25 October 01:00 UTC: back.
        const std::int64_t summer = 1'774'746'000;
        const std::int64_t winter = 1'792'890'000;
        EXPECT_EQ(ClockOffsetAt(summer - 1), 60) << zone;
        EXPECT_EQ(ClockOffsetAt(summer), 120) << zone;
        EXPECT_EQ(ClockOffsetAt(winter - 1), 120) << zone;
        EXPECT_EQ(ClockOffsetAt(winter), 60) << zone;
    }
}

}  // namespace
