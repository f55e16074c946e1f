// The status command's reading of the store and its texts: one line and a panel's JSON object.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/StatusText.h"
#include "core/Store.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/core/TimeBytes.h"

namespace {

const std::string kStoreName = "HKEY_LOCAL_MACHINE\\Software\\Sekundar";

// A counter after `seconds` online ticks: the floating sum of that many one-second steps.
double Ticks(int seconds) {
    double sum = 0;
    for (int i = 0; i < seconds; ++i)
        sum = sum + OneSecond;
    return sum;
}

RegValue Time(double days) {
    return {reg::ValueType::Binary, Bytes(days)};
}

RegValue Mode(bool card) {
    return {reg::ValueType::Dword, {std::uint8_t(card ? 1 : 0), 0, 0, 0}};
}

// A member of a one-line JSON object as the status writes it: "name":value.
std::string Member(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const auto start = json.find(key);
    if (start == std::string::npos)
        return "<missing>";
    auto end = start + key.size();
    if (json[end] == '"') {
        end = json.find('"', end + 1) + 1;
    } else {
        end = json.find_first_of(",}", end);
    }
    return json.substr(start + key.size(), end - start - key.size());
}

class StatusTest : public ::testing::Test {
  protected:
    void SetUp() override { Headless().Reset(); }
    MemoryRegistry& registry = Headless().registry;

    void Store(const std::map<std::string, RegValue>& values) {
        registry.AddKey(kProgramKey);
        for (const auto& [name, value] : values)
            registry.SetRaw(kProgramKey, name, value.type, value.data);
    }
    StoredStatus Read() {
        notes.clear();
        return ReadStoredStatus(registry, kStoreName, notes);
    }
    // The message of the failing read, or "" when it succeeds.
    std::string Failure() {
        try {
            Read();
        } catch (const StatusUnreadable& error) {
            return error.Message();
        }
        return "";
    }

    std::vector<std::string> notes;
};

TEST_F(StatusTest, TellsTheCurrentModesFigure) {
    const struct {
        const char* name;
        std::map<std::string, RegValue> values;
        const char* line;
        const char* cls;
        int percentage;
    } cases[] = {
        {"a fresh key", {}, "0:00:00", "ok", 0},
        {"per second below a day",
         {{"InetTime", Time(Ticks(4 * 3600 + 5 * 60 + 6))}},
         "4:05:06",
         "ok",
         0},
        {"per second over days",
         {{"InetTime", Time(Ticks(3 * 86'400 + 4 * 3600 + 5 * 60 + 6))}},
         "3 дн. 04:05:06",
         "ok",
         0},
        {"per second with a used-up card beside it",
         {{"Card", Mode(false)},
          {"InetTime", Time(Ticks(61))},
          {"CardAllTime", Time(Ticks(3600))},
          {"CardNowTime", Time(Ticks(3600))}},
         "0:01:01",
         "ok",
         0},
        {"card with plenty left",
         {{"Card", Mode(true)},
          {"CardAllTime", Time(Ticks(3600))},
          {"CardNowTime", Time(Ticks(3000 - 1))}},
         "Осталось 0:10:01 из 1:00:00",
         "ok",
         83},
        {"card at the threshold",
         {{"Card", Mode(true)},
          {"CardAllTime", Time(Ticks(3600))},
          {"CardNowTime", Time(Ticks(3000))}},
         "Осталось 0:10:00 из 1:00:00",
         "low",
         83},
        {"card one second from its end",
         {{"Card", Mode(true)},
          {"CardAllTime", Time(Ticks(3600))},
          {"CardNowTime", Time(Ticks(3599))}},
         "Осталось 0:00:01 из 1:00:00",
         "low",
         99},
        {"card used up",
         {{"Card", Mode(true)},
          {"CardAllTime", Time(Ticks(3600))},
          {"CardNowTime", Time(Ticks(3600))}},
         "Время на карточке закончилось",
         "used-up",
         100},
        {"card used beyond its total",
         {{"Card", Mode(true)},
          {"CardAllTime", Time(Ticks(3600))},
          {"CardNowTime", Time(Ticks(3900))}},
         "Время на карточке закончилось",
         "used-up",
         100},
        {"card never set", {{"Card", Mode(true)}}, "Время на карточке закончилось", "used-up", 100},
        {"card of a day and more",
         {{"Card", Mode(true)}, {"CardAllTime", Time(2.0)}, {"CardNowTime", Time(0.5)}},
         "Осталось 1 дн. 12:00:00 из 2 дн. 00:00:00",
         "ok",
         25},
        {"card mode as any non-zero number",
         {{"Card", {reg::ValueType::Dword, {2, 0, 0, 0}}}, {"CardAllTime", Time(Ticks(60))}},
         "Осталось 0:01:00 из 0:01:00",
         "low",
         0},
        {"a threshold of its own",
         {{"Card", Mode(true)},
          {"CardAllTime", Time(Ticks(3600))},
          {"CardNowTime", Time(Ticks(1800))},
          {"CardWarnTime", Time(Ticks(1800))}},
         "Осталось 0:30:00 из 1:00:00",
         "low",
         50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Headless().Reset();
        Store(c.values);
        const StoredStatus status = Read();
        EXPECT_EQ(StatusLine(status), c.line);
        const std::string json = StatusJson(status);
        EXPECT_EQ(Member(json, "text"), std::string("\"") + c.line + "\"");
        EXPECT_EQ(Member(json, "class"), std::string("\"") + c.cls + "\"");
        EXPECT_EQ(Member(json, "percentage"), std::to_string(c.percentage));
        EXPECT_TRUE(notes.empty());
    }
}

TEST_F(StatusTest, TheJsonObjectCarriesTheTooltipAndEveryCounterInSeconds) {
    Store({{"Card", Mode(false)},
           {"InetTime", Time(Ticks(86'400 + 1))},
           {"CardAllTime", Time(Ticks(3600))},
           {"CardNowTime", Time(Ticks(3000))}});
    EXPECT_EQ(StatusJson(Read()),
              R"({"text":"1 дн. 00:00:01","tooltip":"Время работы в Интернете: 1 дн. 00:00:01",)"
              R"("class":"ok","percentage":0,"mode":"per-second","inet_seconds":86401,)"
              R"("card_total_seconds":3600,"card_used_seconds":3000,"card_left_seconds":600,)"
              R"("card_warn_seconds":600})");

    Store({{"Card", Mode(true)}, {"CardNowTime", Time(Ticks(3900))}});
    EXPECT_EQ(StatusJson(Read()),
              R"({"text":"Время на карточке закончилось","tooltip":"Время на карточке )"
              R"(закончилось\nВсего: 1:00:00\nПрошло: 1:05:00\nОсталось: -0:05:00",)"
              R"("class":"used-up","percentage":100,"mode":"card","inet_seconds":86401,)"
              R"("card_total_seconds":3600,"card_used_seconds":3900,"card_left_seconds":-300,)"
              R"("card_warn_seconds":600})");

    Store({{"CardNowTime", Time(Ticks(1200))}});
    EXPECT_EQ(Member(StatusJson(Read()), "tooltip"),
              R"("Всего: 1:00:00\nПрошло: 0:20:00\nОсталось: 0:40:00")");
}

TEST_F(StatusTest, ReadsWithoutCreatingOrWritingAnything) {
    EXPECT_EQ(Failure(), "Счетчиков еще нет: хранилище " + kStoreName +
                             " не найдено. Оно появится при первом запуске программы.");
    EXPECT_FALSE(registry.HasKey(kProgramKey));

    Store({{"InetTime", Time(Ticks(5))}});
    registry.machineReadOnly = true;
    EXPECT_EQ(StatusLine(Read()), "0:00:05");
    EXPECT_EQ(registry.ValueNames(kProgramKey), std::vector<std::string>{"InetTime"});
    EXPECT_EQ(registry.writeCount, 0);
    EXPECT_TRUE(registry.log.empty());
    EXPECT_EQ(registry.openKeyCount(), 0);
}

TEST_F(StatusTest, AnUnreadableModeOrCounterIsAFailureThatNamesIt) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        RegValue value;
        const char* message;
    } cases[] = {
        {"Card", {reg::ValueType::String, {'1', 0}}, "неверного типа или размера."},
        {"Card", {reg::ValueType::Dword, {1, 0, 0, 0, 0}}, ""},
        {"InetTime", {reg::ValueType::Binary, {0, 0, 0, 0}}, "неверного типа или размера."},
        {"InetTime", {reg::ValueType::Binary, std::vector<std::uint8_t>(12)}, ""},
        {"CardAllTime", {reg::ValueType::Dword, {1, 0, 0, 0}}, "неверного типа или размера."},
        {"CardNowTime", Time(nan), "неверного типа или размера."},
        {"CardNowTime", Time(-2e6), "вне допустимых пределов."},
        // Too short for a DWORD: no mode the program wrote.
        {"Card", {reg::ValueType::Dword, {}}, "неверного типа или размера."},
        {"Card", {reg::ValueType::Dword, {1, 0, 0}}, "неверного типа или размера."},
        // Below zero, a counter is no time: "-12:00:00", or "Осталось 3:00:00 из 1:00:00".
        {"InetTime", Time(-0.5), "вне допустимых пределов."},
        {"CardNowTime", Time(-2.0 / 24), "вне допустимых пределов."},
        {"CardAllTime", Time(-std::numeric_limits<double>::denorm_min()),
         "вне допустимых пределов."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Headless().Reset();
        std::map<std::string, RegValue> values{{"Card", Mode(true)}};
        values[c.name] = c.value;
        Store(values);
        const std::string expected =
            *c.message != 0 ? "Значение \"" + std::string(c.name) + "\" в хранилище " + kStoreName +
                                  " " + c.message
                            : "Не удалось прочитать значение \"" + std::string(c.name) +
                                  "\" из хранилища " + kStoreName + ".";
        EXPECT_EQ(Failure(), expected);
        EXPECT_EQ(registry.Raw(kProgramKey, c.name), c.value);
    }
}

TEST_F(StatusTest, AnUnusableThresholdFallsBackToTheDefaultWithANote) {
    for (const RegValue& threshold :
         {RegValue{reg::ValueType::Dword, {5, 0, 0, 0}}, RegValue{reg::ValueType::Binary, {1, 2}},
          Time(-OneSecond), Time(std::numeric_limits<double>::infinity()), Time(1e300)}) {
        Headless().Reset();
        Store({{"Card", Mode(true)},
               {"CardAllTime", Time(Ticks(3600))},
               {"CardNowTime", Time(Ticks(3000))},
               {"CardWarnTime", threshold}});
        EXPECT_EQ(Member(StatusJson(Read()), "class"), "\"low\"");
        EXPECT_EQ(notes, std::vector<std::string>{
                             "Значение \"CardWarnTime\" в хранилище " + kStoreName +
                             " не прочитано; вместо него взят порог по умолчанию, 0:10:00."});
    }
}

}  // namespace
