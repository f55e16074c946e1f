// A card's hour and the money left on it, from the price paid for it.
#include <gtest/gtest.h>

#include "core/CardPrice.h"

namespace {

TEST(CardPrice, AnHourAndTheMoneyLeftAreTheCardsShareOfItsPrice) {
    struct Case {
        const char* what;
        Kopecks price;
        std::int64_t total;
        std::int64_t used;
        Kopecks hour;
        Kopecks left;
    };
    const Case cases[] = {
        {"150,00 for 10 h with 4 h used", 15000, 36000, 14400, 1500, 9000},
        {"100,00 for 7 h: 14,2857 an hour", 10000, 25200, 0, 1429, 10000},
        {"a second used of it: 99,996", 10000, 25200, 1, 1429, 10000},
        {"half a kopeck rounds up", 1, 2, 1, 1800, 1},
        {"a card shorter than an hour", 5000, 600, 300, 30000, 2500},
        {"used up exactly", 15000, 36000, 36000, 1500, 0},
        {"used above its total", 15000, 36000, 40000, 1500, 0},
        {"a free card", 0, 36000, 0, 0, 0},
        // The products leave 64 bits (9 999 999 989.000000001 is left), the results do not.
        {"the dearest and longest card", kMaxMoneyEntry, kLongestCard, 1, 36000, 9999999989},
    };
    for (const auto& c : cases) {
        const auto costs = CardCostsOf(c.price, c.total, c.used);
        ASSERT_TRUE(costs) << c.what;
        EXPECT_EQ(costs->hour, c.hour) << c.what;
        EXPECT_EQ(costs->left, c.left) << c.what;
    }
    EXPECT_FALSE(CardCostsOf(15000, 0, 0)) << "a card with no time has no hour";
    EXPECT_FALSE(CardCostsOf(15000, -1, 0));
    EXPECT_FALSE(CardCostsOf(15000, kLongestCard + 1, 0));
}

}  // namespace
