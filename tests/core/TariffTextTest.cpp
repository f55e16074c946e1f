// Billing steps and the tariff's line: what is read, what is written back, what is refused.
#include <gtest/gtest.h>

#include "core/BillingStep.h"
#include "core/TariffText.h"

namespace {

TEST(BillingStep, StepsAreReadAsProvidersWriteThem) {
    struct Case {
        const char* text;
        BillingStep step;
    };
    const Case cases[] = {
        {"1/1", {1, 1}},     {"60/1", {60, 1}},       {"60/60", {60, 60}},
        {"30/30", {30, 30}}, {" 60 / 10 ", {60, 10}}, {"3600/3600", {3600, 3600}},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseBillingStep(c.text);
        EXPECT_EQ(parsed.value, c.step) << c.text << ": " << parsed.error;
        if (parsed) {
            EXPECT_EQ(ParseBillingStep(BillingStepText(*parsed.value)).value, c.step);
        }
    }
    EXPECT_EQ(BillingStepText({60, 1}), "60/1");

    const std::string noSlash =
        "Шаг тарификации пишется двумя числами секунд через косую черту, например 60/1.";
    const std::string badUnit =
        "В шаге тарификации — целые числа секунд от 1 до 3600, например 60/1.";
    for (const char* text : {"", "60", "60-1", "60\\1"})
        EXPECT_EQ(ParseBillingStep(text).error, noSlash) << text;
    for (const char* text : {"0/1", "60/0", "/1", "60/", "3601/1", "1/99999", "-1/1", "1.5/1",
                             "60/1/1", "шестьдесят/1"})
        EXPECT_EQ(ParseBillingStep(text).error, badUnit) << text;
}

TEST(BillingStep, TheFirstUnitIsWholeAndTheRestRoundsUpToUnits) {
    struct Case {
        BillingStep step;
        std::int64_t counted;
        std::int64_t billed;
    };
    const Case cases[] = {
        {{1, 1}, 0, 0},       {{1, 1}, 1, 1},       {{1, 1}, 3599, 3599}, {{60, 1}, 1, 60},
        {{60, 1}, 60, 60},    {{60, 1}, 61, 61},    {{60, 60}, 60, 60},   {{60, 60}, 61, 120},
        {{60, 60}, 120, 120}, {{60, 60}, 121, 180}, {{30, 30}, 29, 30},   {{30, 30}, 31, 60},
        {{60, 10}, 61, 70},   {{60, 10}, 70, 70},   {{60, 1}, -5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BilledSeconds(c.step, c.counted), c.billed)
            << BillingStepText(c.step) << " " << c.counted;
    }
}

TEST(TariffText, EveryPartIsWrittenAndReadBack) {
    Tariff tariff;
    tariff.pricePerMinute = 120;
    tariff.step = {60, 1};
    tariff.connectionFee = 50;
    tariff.minimumCharge = 100;
    tariff.zones = {
        {0b0011111, 23 * 60, 7 * 60, 60},  // Mo-Fr, across midnight
        {0b1100000, 0, kMinutesPerDay, 30},
        {0b1010101, 12 * 60 + 30, 13 * 60 + 45, 0},
        {0b1000001, 0, 60, 99},
    };
    const std::string line = TariffText(tariff);
    EXPECT_EQ(line,
              "price 1.20; step 60/1; fee 0.50; minimum 1.00; zone Mo-Fr 23:00-07:00 0.60; "
              "zone Sa,Su 0.30; zone Mo,We,Fr,Su 12:30-13:45 0.00; zone Mo,Su 00:00-01:00 0.99");
    EXPECT_EQ(ParseTariffText(line).value, tariff);

    EXPECT_EQ(TariffText(Tariff{}), "price 0.00; step 1/1");
    EXPECT_EQ(ParseTariffText("price 0.00; step 1/1").value, Tariff{});
}

TEST(TariffText, HandWrittenLinesMeanWhatTheySay) {
    struct Case {
        const char* line;
        const char* canonical;
    };
    const Case cases[] = {
        {"price 1.2", "price 1.20; step 1/1"},
        {"  step 60/60 ;price   1.20;  ", "price 1.20; step 60/60"},
        {"price 1,20; fee 0; minimum 0.00", "price 1.20; step 1/1"},
        {"price 1; zone mo-fr 23:00-7:00 0.6", "price 1.00; step 1/1; zone Mo-Fr 23:00-07:00 0.60"},
        {"price 1; zone Fr-Mo 00:00-24:00 0.5", "price 1.00; step 1/1; zone Mo,Fr-Su 0.50"},
        {"price 1; zone Su,Mo-Tu,Mo 22:00-24:00 0.5",
         "price 1.00; step 1/1; zone Mo,Tu,Su 22:00-24:00 0.50"},
        {"price 1; zone Mo-Su 23:00-00:00 0.5",
         "price 1.00; step 1/1; zone Mo-Su 23:00-24:00 0.50"},
        // Line ends after the line, as a .reg file or a script leaves them.
        {"price 1.20; step 60/1\r\n", "price 1.20; step 60/1"},
        {"price 1.20; step 60/1\n", "price 1.20; step 60/1"},
        {"price 1.20; step 60/1 \r\n\r\n", "price 1.20; step 60/1"},
        {"price 1.20; zone Sa,Su 0.8;\r\n", "price 1.20; step 1/1; zone Sa,Su 0.80"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseTariffText(c.line);
        ASSERT_TRUE(parsed) << c.line << ": " << parsed.error;
        EXPECT_EQ(TariffText(*parsed.value), c.canonical) << c.line;
    }
}

TEST(TariffText, ABrokenLineIsRefusedWithWhatIsWrong) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"", "Тариф записан неверно: нет цены за минуту (price)."},
        {"step 60/1", "Тариф записан неверно: нет цены за минуту (price)."},
        {"price 1.20; price 1.30", "Тариф записан неверно: часть «price» повторяется."},
        {"price 1.20; step 1/1; step 60/1", "Тариф записан неверно: часть «step» повторяется."},
        {"price -1", "Тариф записан неверно: неверная сумма «-1»."},
        {"price 1.205", "Тариф записан неверно: неверная сумма «1.205»."},
        {"price 100000000", "Тариф записан неверно: неверная сумма «100000000»."},
        {"price 1; fee x", "Тариф записан неверно: неверная сумма «x»."},
        {"price 1; step 0/1", "Тариф записан неверно: неверный шаг «0/1»."},
        {"price 1; zone Mo-Xx 0.5", "Тариф записан неверно: неверные дни «Mo-Xx»."},
        {"price 1; zone Mo-We-Fr 0.5", "Тариф записан неверно: неверные дни «Mo-We-Fr»."},
        {"price 1; zone Mo,,Tu 0.5", "Тариф записан неверно: неверные дни «Mo,,Tu»."},
        {"price 1; zone Пн 0.5", "Тариф записан неверно: неверные дни «Пн»."},
        {"price 1; zone Ж 0.5", "Тариф записан неверно: неверные дни «Ж»."},
        {"price 1; zone Mo 23:00-23:00 0.5", "Тариф записан неверно: неверные часы «23:00-23:00»."},
        {"price 1; zone Mo 00:00-00:00 0.5", "Тариф записан неверно: неверные часы «00:00-00:00»."},
        {"price 1; zone Mo 24:00-07:00 0.5", "Тариф записан неверно: неверные часы «24:00-07:00»."},
        {"price 1; zone Mo 23:60-07:00 0.5", "Тариф записан неверно: неверные часы «23:60-07:00»."},
        {"price 1; zone Mo 25:00-07:00 0.5", "Тариф записан неверно: неверные часы «25:00-07:00»."},
        {"price 1; zone Mo 23:00-24:01 0.5", "Тариф записан неверно: неверные часы «23:00-24:01»."},
        {"price 1; zone Mo 23-07 0.5", "Тариф записан неверно: неверные часы «23-07»."},
        {"price 1; zone Mo 23:00 0.5", "Тариф записан неверно: неверные часы «23:00»."},
        {"price 1; zone Mo 23:00-07:00 x", "Тариф записан неверно: неверная сумма «x»."},
        {"price 1; zone Mo", "Тариф записан неверно: непонятная часть «zone Mo»."},
        {"price 1; zone", "Тариф записан неверно: непонятная часть «zone»."},
        {"price 1 2", "Тариф записан неверно: непонятная часть «price 1 2»."},
        {"price 1;  night 0.5 ", "Тариф записан неверно: непонятная часть «night 0.5»."},
        {"Price 1", "Тариф записан неверно: непонятная часть «Price 1»."},
        // Control characters inside the line are shown, not printed raw.
        {"price 1.20\r\n; step 60/1", "Тариф записан неверно: неверная сумма «1.20\\r\\n»."},
        {"price\t1.20", "Тариф записан неверно: непонятная часть «price\\t1.20»."},
        {"price 1; fee 0.5\x1B", "Тариф записан неверно: неверная сумма «0.5\\x1B»."},
        {"price 1; step 60/1\r; fee 1", "Тариф записан неверно: неверный шаг «60/1\\r»."},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseTariffText(c.line);
        EXPECT_FALSE(parsed) << c.line;
        EXPECT_EQ(parsed.error, c.error) << c.line;
    }
}

}  // namespace
