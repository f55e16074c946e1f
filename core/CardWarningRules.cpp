// The card's warnings: the rule in whole seconds, and the Russian texts with their plurals.
#include "core/CardWarningRules.h"

#include <algorithm>
#include <cmath>

#include "core/Counters.h"

namespace {

// The nearest whole number of seconds of a time left, which is at most a day or so.
long long Seconds(TDateTime value) {
    return std::llround(std::clamp(value, ZeroTime, 1000.0) / OneSecond);
}

// The form of a Russian noun after the number n: one (1, 21, …), few (2–4, 22–24, …) or many.
const char* Plural(long long n, const char* one, const char* few, const char* many) {
    const long long tens = n % 100;
    const long long units = n % 10;
    if (units == 1 && tens != 11)
        return one;
    if (units >= 2 && units <= 4 && (tens < 12 || tens > 14))
        return few;
    return many;
}

// The verb agrees with the first number: "остался 1 час", "осталась 21 минута", "осталось 5
// минут".
std::string TimeLeftText(long long seconds) {
    const long long hours = seconds / 3600;
    const long long minutes = seconds % 3600 / 60;
    if (hours == 0 && minutes == 0)
        return "осталось меньше минуты";
    std::string amount;
    std::string verb;
    if (hours > 0) {
        amount = std::to_string(hours) + " " + Plural(hours, "час", "часа", "часов");
        verb = Plural(hours, "остался", "осталось", "осталось");
        if (minutes > 0)
            amount += " ";
    } else {
        verb = Plural(minutes, "осталась", "осталось", "осталось");
    }
    if (minutes > 0)
        amount += std::to_string(minutes) + " " + Plural(minutes, "минута", "минуты", "минут");
    return verb + " " + amount;
}

}  // namespace

std::optional<CardWarning> DueCardWarning(TDateTime total, TDateTime used,
                                          const CardWarnSettings& settings,
                                          CardWarningsGiven given) {
    const auto givenAlready = [given](CardWarning warning) {
        return (given & static_cast<CardWarningsGiven>(warning)) != 0;
    };
    if (CardUsedUp(total, used))
        return givenAlready(CardWarning::UsedUp) ? std::nullopt
                                                 : std::optional(CardWarning::UsedUp);
    if (!settings.warn || givenAlready(CardWarning::TimeLow))
        return std::nullopt;
    // In whole seconds, as the texts show it: the counters are sums of one-second steps, a hair
    // off.
    const TDateTime left = total - used;
    const TDateTime half = OneSecond / 2;
    if (left >= half && left < settings.warnTime + half)
        return CardWarning::TimeLow;
    return std::nullopt;
}

std::string CardWarningText(CardWarning warning, TDateTime left) {
    if (warning == CardWarning::UsedUp)
        return "Время на карточке закончилось";
    return "На карточке " + TimeLeftText(Seconds(left));
}
