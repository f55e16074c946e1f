// Reading, writing and applying a billing step.
#include "core/BillingStep.h"

namespace {

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Whole seconds from 1 to kLongestBillingUnit; 0 for anything else.
int UnitSeconds(std::string_view text) {
    text = TrimSpaces(text);
    if (text.empty() || text.size() > 4)
        return 0;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value <= kLongestBillingUnit ? value : 0;
}

}  // namespace

Parsed<BillingStep> ParseBillingStep(std::string_view text) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) {
        return Parsed<BillingStep>::Fail(
            "Шаг тарификации пишется двумя числами секунд через косую черту, например 60/1.");
    }
    const int first = UnitSeconds(text.substr(0, slash));
    const int next = UnitSeconds(text.substr(slash + 1));
    if (first == 0 || next == 0) {
        return Parsed<BillingStep>::Fail(
            "В шаге тарификации — целые числа секунд от 1 до 3600, например 60/1.");
    }
    return Parsed<BillingStep>::Ok({first, next});
}

std::string BillingStepText(const BillingStep& step) {
    return std::to_string(step.first) + "/" + std::to_string(step.next);
}

std::int64_t BilledSeconds(const BillingStep& step, std::int64_t seconds) {
    if (seconds <= 0)
        return 0;
    if (seconds <= step.first)
        return step.first;
    const std::int64_t rest = seconds - step.first;
    return step.first + (rest + step.next - 1) / step.next * step.next;
}
