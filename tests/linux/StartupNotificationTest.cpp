// The "remove" message that ends a launcher's startup sequence, with the protocol's quoting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/StartupNotification.h"

TEST(StartupNotificationTest, AnIdStandsBareOrQuotedWithBackslashes) {
    struct Case {
        std::string id;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"sekundar-1_TIME0", "remove: ID=sekundar-1_TIME0"},
        {"say\"hi\"_TIME0", R"(remove: ID="say\"hi\"_TIME0")"},
        {R"(back\slash)", R"(remove: ID="back\\slash")"},
        {"two words", R"(remove: ID="two words")"},
        {"=;'_TIME1", "remove: ID==;'_TIME1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartupRemoveMessage(c.id), c.message) << c.id;
}
