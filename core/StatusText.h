// What the status command prints: one line, or one JSON object that a panel reads as it is.
#pragma once

#include <string>

#include <optional>

#include "core/StatusCosts.h"
#include "core/StatusReading.h"

// The current mode's figure on one line, without a line end. Per-second mode: the total with
// whole days ("3 дн. 04:05:06"). Card mode: the time left of the total ("Осталось 0:09:59 из
// 1:00:00"), or "Время на карточке закончилось" once the card is used up.
std::string StatusLine(const StoredStatus& status);

// The same as one JSON object on one line, without a line end: "text" (the line), "tooltip"
// (lines apart by "\n"), "class" ("ok"; in card mode "low" once the time left is at most the
// warning's threshold, "used-up" once the card is used up), "percentage" (in card mode the
// card's used time in whole percent of its total, 0 to 100, 100 only for a used-up card; 0 in
// per-second mode), "mode"
// ("per-second" or "card"), and the whole seconds of the counters, of the time left and of
// the threshold. When a tariff is set (`costs`), also "cost_today" and "cost_month", each a
// sum as text with a point and two decimals ("12.50"), and "currency", the currency's name.
std::string StatusJson(const StoredStatus& status,
                       const std::optional<StatusCosts>& costs = std::nullopt);
