// The tariff settings beside the counters in the program key: what a connection costs and
// what a card cost. A store without them costs nothing: no tariff, no cost shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Money.h"
#include "core/Tariff.h"
#include "platform/RegistryApi.h"

// REG_SZ, each; an empty text stands for none, since the program never deletes its values.
inline const std::string kTariffValue = "Tariff";                // the tariff's line (TariffText.h)
inline const std::string kCompareTariffValue = "CompareTariff";  // the second tariff's line
inline const std::string kCurrencyValue = "Currency";            // the currency's name
inline const std::string kCardPriceValue = "CardPrice";          // "150.00": what the card cost

// The longest a currency's name may be, in characters.
inline constexpr std::size_t kLongestCurrency = 16;

struct BillingSettings {
    std::optional<Tariff> tariff;
    std::optional<Tariff> compareTariff;
    std::string currency = kDefaultCurrency;
    std::optional<Kopecks> cardPrice;
    // One message for each value that is there but could not be used (of the wrong type or
    // size, or a text that does not read); such a value counts as missing.
    std::vector<std::string> problems;
};

// Reads the settings without writing anything: a missing key or value is no setting.
BillingSettings LoadBillingSettings();
// The same from another store, as the status command reads it.
BillingSettings LoadBillingSettings(RegistryApi& store);

// A currency's name as the user types it: blanks around it dropped, 1 to kLongestCurrency
// characters, no control characters.
Parsed<std::string> ParseCurrency(std::string_view text);

// Each stores its value at once, through the program key opened (or created) for it; a failure
// is the registry's error, as for the counters. None is stored as an empty text.
void StoreTariff(const std::optional<Tariff>& tariff);
void StoreCompareTariff(const std::optional<Tariff>& tariff);
void StoreCurrency(const std::string& currency);  // a name as ParseCurrency gives it
void StoreCardPrice(std::optional<Kopecks> price);
