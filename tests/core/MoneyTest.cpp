// Sums of money: what the user types, what is shown and what is stored, in whole kopecks.
#include <gtest/gtest.h>

#include "core/Money.h"

namespace {

const MoneyFormat kRussian;            // "," and a no-break space
const MoneyFormat kEnglish{".", ","};  // "1,234.50"
const MoneyFormat kGerman{",", "."};   // "1.234,50"

TEST(Money, TypedSumsAreReadToTheKopeck) {
    struct Case {
        const char* text;
        const MoneyFormat& format;
        Kopecks expected;
    };
    const Case cases[] = {
        {"12,50", kRussian, 1250},
        {"12,5", kRussian, 1250},
        {"12", kRussian, 1200},
        {"12,", kRussian, 1200},
        {",05", kRussian, 5},
        {"0,01", kRussian, 1},
        {"007", kRussian, 700},
        {"12.50", kRussian, 1250},  // a point where the locale has a comma is plain enough
        {" 12,50\t", kRussian, 1250},
        {"1 234,50", kRussian, 123450},
        {"1\u00A0234\u00A0567", kRussian, 123456700},
        {"1\u202F234,5", kRussian, 123450},  // narrow no-break space
        {"1\u2009234", kRussian, 123400},    // thin space
        {"99 999 999,99", kRussian, kMaxMoneyEntry},
        {"1,234.50", kEnglish, 123450},
        {"1,234", kEnglish, 123400},  // where "," groups thousands it is no decimal separator
        {"0.5", kEnglish, 50},
        {"1.234,50", kGerman, 123450},
        {"1.234", kGerman, 123400},
        {"1 234,50", kGerman, 123450},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseMoney(c.text, c.format);
        EXPECT_EQ(parsed.value, c.expected) << c.text << ": " << parsed.error;
        EXPECT_EQ(parsed.error, "") << c.text;
    }
}

TEST(Money, WhatIsNoSumIsRefusedWithItsReason) {
    const std::string notAnAmount = "Сумма пишется цифрами, например 12,50.";
    const std::string badGroups = "Тысячи отделяются по три цифры, например 1 234,50.";
    struct Case {
        const char* text;
        const MoneyFormat& format;
        std::string error;
    };
    const Case cases[] = {
        {"", kRussian, "Введите сумму."},
        {" \u00A0 ", kRussian, "Введите сумму."},
        {"-5", kRussian, "Сумма не может быть меньше нуля."},
        {"\u22125", kRussian, "Сумма не может быть меньше нуля."},
        {"12,505", kRussian, "Не больше двух знаков после запятой."},
        {"12,500", kRussian, "Не больше двух знаков после запятой."},  // never rounded away
        {"12.505", kRussian, "Не больше двух знаков после точки."},
        {"1,2", kEnglish, "Тысячи отделяются по три цифры, например 1 234.50."},  // not 1.20
        {"12,50 руб.", kRussian, notAnAmount},
        {"12,5,0", kRussian, notAnAmount},
        {"12,5 0", kRussian, notAnAmount},
        {"+5", kRussian, notAnAmount},
        {"1e3", kRussian, notAnAmount},
        {",", kRussian, notAnAmount},
        {"١٢", kRussian, notAnAmount},  // digits of another script
        {"1 23", kRussian, badGroups},
        {"1234 567", kRussian, badGroups},
        {"1  234", kRussian, badGroups},
        {" 1 234 ,5", kRussian, badGroups},
        {"100 000 000", kRussian, "Слишком большая сумма: не больше 99\u00A0999\u00A0999,99."},
        {"99999999,991", kRussian, "Не больше двух знаков после запятой."},
        {"99999999999999999999999", kRussian,
         "Слишком большая сумма: не больше 99\u00A0999\u00A0999,99."},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseMoney(c.text, c.format);
        EXPECT_EQ(parsed.value, std::nullopt) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
}

TEST(Money, SumsAreWrittenWithTheLocalesSeparators) {
    struct Case {
        Kopecks amount;
        const MoneyFormat& format;
        const char* text;
    };
    const Case cases[] = {
        {0, kRussian, "0,00"},
        {5, kRussian, "0,05"},
        {1250, kRussian, "12,50"},
        {100000, kRussian, "1\u00A0000,00"},
        {123456789, kRussian, "1\u00A0234\u00A0567,89"},
        {123456789, kEnglish, "1,234,567.89"},
        {-1250, kRussian, "-12,50"},
        {kMoneyLimit, kGerman, "92.233.720.368.547.758,07"},
        {-kMoneyLimit - 1, kEnglish, "-92,233,720,368,547,758.08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyText(c.amount, c.format), c.text) << c.amount;
    EXPECT_EQ(MoneyText(1250, kDefaultCurrency, kRussian), "12,50 руб.");
}

TEST(Money, TheStoredFormIsTheSameInEveryLocaleAndReadsBack) {
    for (const Kopecks amount :
         {Kopecks{0}, Kopecks{7}, Kopecks{1250}, Kopecks{123456789}, kMaxMoneyEntry}) {
        const std::string stored = StoredMoneyText(amount);
        EXPECT_EQ(stored.find_first_not_of("0123456789."), std::string::npos) << stored;
        EXPECT_EQ(ParseStoredMoney(stored).value, amount) << stored;
    }
    EXPECT_EQ(StoredMoneyText(123456789), "1234567.89");
}

TEST(Money, SumsStopAtTheLimitInsteadOfWrapping) {
    EXPECT_EQ(AddMoney(1250, 50), 1300);
    EXPECT_EQ(AddMoney(kMoneyLimit - 1, 1), kMoneyLimit);
    EXPECT_EQ(AddMoney(kMoneyLimit, 1), kMoneyLimit);
    EXPECT_EQ(MultiplyMoney(120, 90), 10800);
    EXPECT_EQ(MultiplyMoney(kMaxMoneyEntry, kMaxMoneyEntry), kMoneyLimit);
}

}  // namespace
