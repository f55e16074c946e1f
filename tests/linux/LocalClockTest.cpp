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

}  // namespace
