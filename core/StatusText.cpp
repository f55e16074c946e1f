// The status line and its JSON object, from the stored counters.
#include "core/StatusText.h"

#include <algorithm>
#include <cstdint>

#include "core/Counters.h"
#include "core/DurationText.h"
#include "core/JsonText.h"

namespace {

const std::string kUsedUpText = "Время на карточке закончилось";

// The counters in whole seconds, as the texts show them. The reading bounds every time, so each
// one, and the time left, has whole seconds.
struct Figures {
    std::int64_t inet = 0;
    std::int64_t total = 0;
    std::int64_t used = 0;
    std::int64_t left = 0;
    std::int64_t warn = 0;
    // The card's rule on the stored times, exactly as the program applies it.
    bool usedUp = false;
};

Figures FiguresOf(const StoredStatus& status) {
    Figures figures;
    figures.inet = WholeSeconds(status.inetTime).value_or(0);
    figures.total = WholeSeconds(status.cardAllTime).value_or(0);
    figures.used = WholeSeconds(status.cardNowTime).value_or(0);
    figures.left = WholeSeconds(status.cardAllTime - status.cardNowTime).value_or(0);
    figures.warn = WholeSeconds(status.cardWarnTime).value_or(0);
    figures.usedUp = CardUsedUp(status.cardAllTime, status.cardNowTime);
    return figures;
}

std::string LineOf(const StoredStatus& status, const Figures& figures) {
    if (!status.cardMode)
        return DurationText(figures.inet);
    if (figures.usedUp)
        return kUsedUpText;
    return "Осталось " + DurationText(figures.left) + " из " + DurationText(figures.total);
}

std::string TooltipOf(const StoredStatus& status, const Figures& figures) {
    if (!status.cardMode)
        return "Время работы в Интернете: " + DurationText(figures.inet);
    return (figures.usedUp ? kUsedUpText + "\n" : "") + "Всего: " + DurationText(figures.total) +
           "\nПрошло: " + DurationText(figures.used) + "\nОсталось: " + DurationText(figures.left);
}

std::string ClassOf(const StoredStatus& status, const Figures& figures) {
    if (!status.cardMode)
        return "ok";
    if (figures.usedUp)
        return "used-up";
    return figures.left <= figures.warn ? "low" : "ok";
}

// Rounded down, so that a card shows 100 only once it is used up. Without a card in use nothing
// of it is used.
std::int64_t PercentageOf(const StoredStatus& status, const Figures& figures) {
    if (!status.cardMode)
        return 0;
    if (figures.usedUp)
        return 100;
    if (figures.total <= 0)
        return 0;
    return std::clamp<std::int64_t>(figures.used * 100 / figures.total, 0, 99);
}

}  // namespace

std::string StatusLine(const StoredStatus& status) {
    return LineOf(status, FiguresOf(status));
}

std::string StatusJson(const StoredStatus& status, const std::optional<StatusCosts>& costs) {
    const Figures figures = FiguresOf(status);
    JsonObject json;
    json.Add("text", LineOf(status, figures))
        .Add("tooltip", TooltipOf(status, figures))
        .Add("class", ClassOf(status, figures))
        .Add("percentage", PercentageOf(status, figures))
        .Add("mode", status.cardMode ? "card" : "per-second")
        .Add("inet_seconds", figures.inet)
        .Add("card_total_seconds", figures.total)
        .Add("card_used_seconds", figures.used)
        .Add("card_left_seconds", figures.left)
        .Add("card_warn_seconds", figures.warn);
    if (costs) {
        json.Add("cost_today", StoredMoneyText(costs->today))
            .Add("cost_month", StoredMoneyText(costs->month))
            .Add("currency", costs->currency);
    }
    return json.Text();
}
