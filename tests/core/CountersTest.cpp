// The one-second step, the card's rule and when the computer counts as online.
#include <gtest/gtest.h>

#include "core/Connection.h"
#include "core/Counters.h"
#include "core/TimeText.h"

namespace {

struct CardCase {
    double total;
    double used;
    bool usedUp;
    double next;
};

TEST(Counters, TheCardGrowsOnlyWhileBelowItsTotal) {
    const double hour = 1.0 / 24;
    const CardCase cases[] = {
        {hour, 0, false, OneSecond},
        {hour, hour - OneSecond, false, hour - OneSecond + OneSecond},
        {hour, hour, true, hour},
        {hour, 2 * hour, true, 2 * hour},  // set by hand above the total
        {0, 0, true, 0},                   // no card time at all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CardUsedUp(c.total, c.used), c.usedUp) << c.total << " " << c.used;
        EXPECT_EQ(CardStep(c.total, c.used), c.next) << c.total << " " << c.used;
    }
}

TEST(Connection, OnlyAModemOrAProxyCountsAsOnline) {
    struct Case {
        ConnectionState state;
        bool online;
    };
    const Case cases[] = {
        {{false, false, false}, false}, {{false, true, false}, false}, {{true, false, false}, true},
        {{false, false, true}, true},   {{true, true, false}, true},   {{false, true, true}, true},
        {{true, false, true}, true},    {{true, true, true}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountsAsOnline(c.state), c.online)
            << c.state.modem << c.state.lan << c.state.proxy;
    }
}

}  // namespace
