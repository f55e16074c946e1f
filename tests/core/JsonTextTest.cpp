// JSON strings and objects as the command line prints them.
#include <gtest/gtest.h>

#include "core/JsonText.h"

namespace {

TEST(JsonString, EscapesWhatJsonForbidsAndKeepsTheRestAsUtf8) {
    const struct {
        std::string text;
        const char* json;
    } cases[] = {
        {"", R"("")"},
        {"Осталось 0:09:59", R"("Осталось 0:09:59")"},
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {"Всего\nПрошло\r\tконец", R"("Всего\nПрошло\r\tконец")"},
        {std::string("\0\x01\x1f\x7f", 4), R"("\u0000\u0001\u001f)"
                                           "\x7f\""},
        {"\xF0\x9F\x8C\x8D", "\"\xF0\x9F\x8C\x8D\""},
        // Not UTF-8: a stray continuation byte, a cut sequence, an overlong quote.
        {"a\x80z", "\"a\xEF\xBF\xBDz\""},
        {"\xD0", "\"\xEF\xBF\xBD\""},
        {"\xC0\xA2", R"("\"")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

TEST(JsonObject, KeepsTheOrderOfItsMembers) {
    EXPECT_EQ(JsonObject().Text(), "{}");
    EXPECT_EQ(JsonObject()
                  .Add("text", "1:00:00")
                  .Add("percentage", std::int64_t{-3})
                  .Add("tooltip", std::string("a\nb"))
                  .Add("a\"key", std::int64_t{0})
                  .Text(),
              R"({"text":"1:00:00","percentage":-3,"tooltip":"a\nb","a\"key":0})");
}

}  // namespace
