// The tariff settings in the program key: missing, stored and read back, or unusable.
#include <gtest/gtest.h>

#include "core/Store.h"
#include "core/TariffStore.h"
#include "platform/Utf.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/core/Sessions.h"
#include "tests/core/TimeBytes.h"

namespace {

std::vector<std::uint8_t> RegSz(const std::string& text) {
    std::vector<std::uint8_t> data;
    for (const char16_t unit : Utf8ToUtf16(text)) {
        data.push_back(std::uint8_t(unit & 0xFF));
        data.push_back(std::uint8_t(unit >> 8));
    }
    data.insert(data.end(), {0, 0});
    return data;
}

class TariffStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Headless().Reset(); }
    MemoryRegistry& registry = Headless().registry;

    // The program key as a user of an earlier version has it.
    void StoreCounters() {
        registry.SetRaw(kProgramKey, kCardValue, reg::ValueType::Dword, {1, 0, 0, 0});
        registry.SetRaw(kProgramKey, kInetTimeValue, reg::ValueType::Binary, Bytes(0.5));
        registry.SetRaw(kProgramKey, kCardAllTimeValue, reg::ValueType::Binary, Bytes(0.25));
        registry.SetRaw(kProgramKey, kCardNowTimeValue, reg::ValueType::Binary, Bytes(0.125));
    }
    void SetText(const std::string& name, const std::string& text) {
        registry.SetRaw(kProgramKey, name, reg::ValueType::String, RegSz(text));
    }
};

TEST_F(TariffStoreTest, AStoreWithoutThemCostsNothingAndIsLeftAsItWas) {
    for (const bool counters : {false, true}) {
        SetUp();
        if (counters)
            StoreCounters();
        const auto names = registry.ValueNames(kProgramKey);
        const BillingSettings settings = LoadBillingSettings();
        EXPECT_FALSE(settings.tariff);
        EXPECT_FALSE(settings.compareTariff);
        EXPECT_EQ(settings.currency, "руб.");
        EXPECT_FALSE(settings.cardPrice);
        EXPECT_TRUE(settings.problems.empty());
        EXPECT_EQ(registry.HasKey(kProgramKey), counters);
        EXPECT_EQ(registry.ValueNames(kProgramKey), names);
        EXPECT_EQ(registry.writeCount, 0);
    }
}

TEST_F(TariffStoreTest, StoredSettingsAreReadBackAlsoWhereTheMachineIsReadOnly) {
    const Tariff tariff = TariffOf("price 1.20; step 60/1; zone Mo-Fr 23:00-07:00 0.60");
    const Tariff other = TariffOf("price 0.90; step 60/60; fee 1.00");
    StoreTariff(tariff);
    StoreCompareTariff(other);
    StoreCurrency("€");
    StoreCardPrice(15000);
    EXPECT_EQ(registry.Raw(kProgramKey, kTariffValue),
              (RegValue{reg::ValueType::String,
                        RegSz("price 1.20; step 60/1; zone Mo-Fr 23:00-07:00 0.60")}));
    EXPECT_EQ(registry.Raw(kProgramKey, kCardPriceValue),
              (RegValue{reg::ValueType::String, RegSz("150.00")}));

    registry.machineReadOnly = true;
    const BillingSettings settings = LoadBillingSettings();
    EXPECT_EQ(settings.tariff, tariff);
    EXPECT_EQ(settings.compareTariff, other);
    EXPECT_EQ(settings.currency, "€");
    EXPECT_EQ(settings.cardPrice, 15000);
    EXPECT_TRUE(settings.problems.empty());

    // None is stored as an empty text, since no value is ever deleted.
    registry.machineReadOnly = false;
    StoreTariff(std::nullopt);
    StoreCompareTariff(std::nullopt);
    StoreCardPrice(std::nullopt);
    EXPECT_EQ(registry.Raw(kProgramKey, kTariffValue),
              (RegValue{reg::ValueType::String, RegSz("")}));
    const BillingSettings removed = LoadBillingSettings();
    EXPECT_FALSE(removed.tariff);
    EXPECT_FALSE(removed.compareTariff);
    EXPECT_FALSE(removed.cardPrice);
    EXPECT_TRUE(removed.problems.empty());
}

TEST_F(TariffStoreTest, AValueThatCannotBeUsedIsNamedAndCountsAsMissing) {
    const std::string wrongType = ": неверный тип или размер данных.";
    struct Case {
        std::string name;
        RegValue stored;
        std::string problem;
    };
    const Case cases[] = {
        {kTariffValue,
         {reg::ValueType::Dword, {1, 0, 0, 0}},
         "Значение «Tariff» не используется" + wrongType},
        {kTariffValue,
         {reg::ValueType::String, RegSz(std::string(2100, '1'))},
         "Значение «Tariff» не используется" + wrongType},
        {kTariffValue,
         {reg::ValueType::String, RegSz("price 1.20; step 0/1")},
         "Значение «Tariff» не используется. Тариф записан неверно: неверный шаг «0/1»."},
        {kCompareTariffValue,
         {reg::ValueType::Binary, Bytes(1.0)},
         "Значение «CompareTariff» не используется" + wrongType},
        {kCompareTariffValue,
         {reg::ValueType::String, RegSz("1.20")},
         "Значение «CompareTariff» не используется. Тариф записан неверно: непонятная часть "
         "«1.20»."},
        {kCurrencyValue,
         {reg::ValueType::String, RegSz("российских рублей")},
         "Значение «Currency» не используется. Название валюты — от 1 до 16 знаков, например "
         "«руб.»."},
        {kCurrencyValue,
         {reg::ValueType::String, RegSz("")},
         "Значение «Currency» не используется. Название валюты — от 1 до 16 знаков, например "
         "«руб.»."},
        {kCardPriceValue,
         {reg::ValueType::String, RegSz("150,005")},
         "Значение «CardPrice» не используется. Не больше двух знаков после запятой."},
        {kCardPriceValue,
         {reg::ValueType::Dword, {0x98, 0x3A, 0, 0}},
         "Значение «CardPrice» не используется" + wrongType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        SetUp();
        StoreCounters();
        SetText(kTariffValue, "price 1.20");
        SetText(kCompareTariffValue, "price 0.60");
        SetText(kCurrencyValue, "$");
        SetText(kCardPriceValue, "150.00");
        registry.SetRaw(kProgramKey, c.name, c.stored.type, c.stored.data);
        const int writes = registry.writeCount;

        const BillingSettings settings = LoadBillingSettings();
        EXPECT_EQ(settings.problems, std::vector<std::string>{c.problem});
        EXPECT_EQ(settings.tariff.has_value(), c.name != kTariffValue);
        EXPECT_EQ(settings.compareTariff.has_value(), c.name != kCompareTariffValue);
        EXPECT_EQ(settings.currency, c.name == kCurrencyValue ? "руб." : "$");
        EXPECT_EQ(settings.cardPrice.has_value(), c.name != kCardPriceValue);
        // Nothing is repaired or written, and the counters stay as they were.
        EXPECT_EQ(registry.writeCount, writes);
        EXPECT_EQ(registry.Raw(kProgramKey, c.name), c.stored);
        EXPECT_EQ(registry.Raw(kProgramKey, kInetTimeValue)->data, Bytes(0.5));
        EXPECT_EQ(registry.Raw(kProgramKey, kCardNowTimeValue)->data, Bytes(0.125));
    }
}

TEST_F(TariffStoreTest, AFailedStoreIsTheRegistrysErrorAsForTheCounters) {
    registry.machineReadOnly = true;
    try {
        StoreTariff(TariffOf("price 1.20"));
        ADD_FAILURE() << "no error";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to create key Software\\Sekundar");
    }
}

TEST(Currency, ANameOfOneToSixteenCharacters) {
    struct Case {
        const char* text;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"руб.", "руб."},
        {" $ ", "$"},
        {"\u00A0€\t", "€"},
        {"грн.", "грн."},
        {"абвгдеёжзийклмно", "абвгдеёжзийклмно"},
        {"абвгдеёжзийклмноп", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"р\tуб", std::nullopt},
        {"руб\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseCurrency(c.text).value, c.name) << c.text;
}

}  // namespace
