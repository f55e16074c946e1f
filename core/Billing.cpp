// Billing a connection in exact sixtieths of a kopeck, rounded once.
#include "core/Billing.h"

#include <algorithm>

namespace {

// A sum of prices per minute over seconds: whole kopecks and sixtieths of one (0 to 59).
class Sixtieths {
  public:
    void Add(Kopecks pricePerMinute, std::int64_t seconds) {
        whole_ = AddMoney(whole_, MultiplyMoney(pricePerMinute, seconds / 60));
        rest_ = AddMoney(rest_, MultiplyMoney(pricePerMinute, seconds % 60));
        whole_ = AddMoney(whole_, rest_ / 60);
        rest_ %= 60;
    }
    // Rounded to the kopeck, a half up.
    Kopecks Rounded() const { return AddMoney(whole_, rest_ >= 30 ? 1 : 0); }

  private:
    Kopecks whole_ = 0;
    std::int64_t rest_ = 0;
};

}  // namespace

bool PlausibleSession(const SessionTime& session) {
    return session.seconds >= 0 && session.seconds <= kLongestSession &&
           session.startUtc >= -kFarthestStart && session.startUtc <= kFarthestStart &&
           session.offsetMinutes >= -kWidestOffsetMinutes &&
           session.offsetMinutes <= kWidestOffsetMinutes;
}

std::optional<SessionBill> BillSession(const Tariff& tariff, const SessionTime& session) {
    if (!PlausibleSession(session))
        return std::nullopt;
    SessionBill bill;
    bill.billedSeconds = BilledSeconds(tariff.step, session.seconds);
    if (bill.billedSeconds == 0)
        return bill;

    // Each day's share is the rounded running sum at its end less that at the day before,
    // so the shares add up to the connection's rounded cost exactly.
    const std::int64_t begin = session.startUtc + std::int64_t{session.offsetMinutes} * 60;
    const std::int64_t end = begin + bill.billedSeconds;
    Sixtieths sum;
    Kopecks roundedBefore = 0;
    for (std::int64_t moment = begin; moment < end;) {
        const std::int64_t until = std::min(NextPriceChange(tariff, moment), end);
        sum.Add(PriceAt(tariff, moment), until - moment);
        const std::int64_t day = FloorDiv(moment, kSecondsPerDay);
        if (until == end || FloorDiv(until, kSecondsPerDay) != day) {
            const Kopecks rounded = sum.Rounded();
            bill.days.push_back({DateOfDayNumber(day), rounded - roundedBefore});
            roundedBefore = rounded;
        }
        moment = until;
    }
    const Kopecks timeCost = sum.Rounded();
    const Kopecks charged = std::max(timeCost, tariff.minimumCharge);
    const Kopecks perConnection = AddMoney(charged - timeCost, tariff.connectionFee);
    bill.cost = AddMoney(charged, tariff.connectionFee);
    bill.days.front().cost = AddMoney(bill.days.front().cost, perConnection);
    return bill;
}
