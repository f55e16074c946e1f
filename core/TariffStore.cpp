// Reading the tariff settings without touching anything, and storing them one by one.
#include "core/TariffStore.h"

#include "core/Store.h"
#include "core/TariffText.h"
#include "platform/Registry.h"

namespace {

// The most bytes each value may have as the registry keeps it (UTF-16 with its terminator).
constexpr std::size_t kTariffCapacity = 4096;
constexpr std::size_t kShortCapacity = 256;

std::string NotUsed(const std::string& name) {
    return "Значение «" + name + "» не используется";
}

// The value's text; none when it is missing or cannot be read as text, which is noted.
std::optional<std::string> ReadText(TRegistry& registry, const std::string& name,
                                    std::size_t capacity, std::vector<std::string>& problems) {
    if (!registry.ValueExists(name))
        return std::nullopt;
    try {
        return registry.ReadString(name, capacity);
    } catch (const ERegistryException&) {
        problems.push_back(NotUsed(name) + ": неверный тип или размер данных.");
        return std::nullopt;
    }
}

template <class T>
std::optional<T> Use(const std::string& name, const Parsed<T>& parsed,
                     std::vector<std::string>& problems) {
    if (!parsed)
        problems.push_back(NotUsed(name) + ". " + parsed.error);
    return parsed.value;
}

std::optional<Tariff> ReadTariff(TRegistry& registry, const std::string& name,
                                 std::vector<std::string>& problems) {
    const auto text = ReadText(registry, name, kTariffCapacity, problems);
    if (!text || text->empty())
        return std::nullopt;
    return Use(name, ParseTariffText(*text), problems);
}

void StoreText(const std::string& name, const std::string& text) {
    TRegistry registry;
    OpenProgramKey(registry);
    registry.WriteString(name, text);
    registry.CloseKey();
}

}  // namespace

BillingSettings LoadBillingSettings() {
    return LoadBillingSettings(PlatformRegistry());
}

BillingSettings LoadBillingSettings(RegistryApi& store) {
    BillingSettings settings;
    TRegistry registry(store);
    registry.RootKey = reg::Root::LocalMachine;
    registry.Access = reg::Access::ReadOnly;
    if (!registry.OpenKey(kProgramKey, false))
        return settings;
    auto& problems = settings.problems;
    settings.tariff = ReadTariff(registry, kTariffValue, problems);
    settings.compareTariff = ReadTariff(registry, kCompareTariffValue, problems);
    if (const auto text = ReadText(registry, kCurrencyValue, kShortCapacity, problems)) {
        if (const auto currency = Use(kCurrencyValue, ParseCurrency(*text), problems))
            settings.currency = *currency;
    }
    if (const auto text = ReadText(registry, kCardPriceValue, kShortCapacity, problems);
        text && !text->empty()) {
        settings.cardPrice = Use(kCardPriceValue, ParseStoredMoney(*text), problems);
    }
    return settings;
}

Parsed<std::string> ParseCurrency(std::string_view text) {
    text = TrimBlanks(text);
    std::size_t characters = 0;
    bool control = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        characters += (byte & 0xC0) != 0x80 ? 1 : 0;
        control = control || byte < 0x20 || byte == 0x7F;
    }
    if (characters == 0 || characters > kLongestCurrency || control) {
        return Parsed<std::string>::Fail("Название валюты — от 1 до " +
                                         std::to_string(kLongestCurrency) +
                                         " знаков, например «руб.».");
    }
    return Parsed<std::string>::Ok(std::string(text));
}

void StoreTariff(const std::optional<Tariff>& tariff) {
    StoreText(kTariffValue, tariff ? TariffText(*tariff) : "");
}

void StoreCompareTariff(const std::optional<Tariff>& tariff) {
    StoreText(kCompareTariffValue, tariff ? TariffText(*tariff) : "");
}

void StoreCurrency(const std::string& currency) {
    StoreText(kCurrencyValue, currency);
}

void StoreCardPrice(std::optional<Kopecks> price) {
    StoreText(kCardPriceValue, price ? StoredMoneyText(*price) : "");
}
