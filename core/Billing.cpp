// Billing a connection in exact sixtieths of a kopeck, rounded once.
#include "core/Billing.h"

#include <algorithm>
#include <map>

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

// A run of billed seconds from a moment of the local clock, all on one day's account.
struct Stretch {
    LocalMoment start;
    std::int64_t seconds = 0;
    LocalDate day;
};

// The connection's parts with counted seconds; without parts, as the journal would have marked
// them.
std::vector<SessionPart> CountedParts(const SessionTime& session) {
    std::vector<SessionPart> parts;
    if (!session.parts.empty()) {
        for (const SessionPart& part : session.parts) {
            if (part.seconds > 0)
                parts.push_back(part);
        }
        return parts;
    }
    LocalMoment moment{session.startUtc, session.offsetMinutes};
    for (std::int64_t left = session.seconds; left > 0;) {
        const std::int64_t seconds =
            std::min<std::int64_t>(left, kSecondsPerDay - SecondsOfLocalDay(moment));
        parts.push_back({moment, LocalDateOf(moment), seconds});
        moment = Later(moment, seconds);
        left -= seconds;
    }
    return parts;
}

// Which of `counted` seconds started the unit that the last of them is in.
std::int64_t LastUnitStart(const BillingStep& step, std::int64_t counted) {
    const std::int64_t last = counted - 1;
    if (last < step.first)
        return 0;
    return step.first + (last - step.first) / step.next * step.next;
}

// The parts, then the billed seconds past the last counted one on the account of the day of
// the second that started their unit: a day that has time to show beside the cost.
std::vector<Stretch> Stretches(const std::vector<SessionPart>& parts, std::int64_t counted,
                               const BillingStep& step, std::int64_t billed,
                               const ZoneOffsets& zone) {
    std::vector<Stretch> stretches;
    for (const SessionPart& part : parts)
        stretches.push_back({part.start, part.seconds, part.day});
    if (billed > counted) {
        const std::int64_t unitStart = LastUnitStart(step, counted);
        std::int64_t before = 0;
        auto holder = parts.begin();
        while (before + holder->seconds <= unitStart)
            before += (holder++)->seconds;
        const SessionPart& last = parts.back();
        stretches.push_back(
            {LaterOnClock(last.start, last.seconds, zone), billed - counted, holder->day});
    }
    return stretches;
}

// Adds the stretch's seconds to the sum, each at the price of its moment on the local clock.
void Price(Sixtieths& sum, const Tariff& tariff, const Stretch& stretch, const ZoneOffsets& zone) {
    // The zone is asked twice for a stretch whose offset stays: the window reprices the whole
    // journal while it is open.
    const bool follows = FollowsZone(stretch.start, zone);
    const std::int64_t end = stretch.start.utc + stretch.seconds;
    int offsetMinutes = stretch.start.offsetMinutes;
    for (std::int64_t utc = stretch.start.utc; utc < end;) {
        const std::int64_t until = follows ? NextOffsetChange(zone, utc, end, offsetMinutes) : end;
        const std::int64_t offset = std::int64_t{offsetMinutes} * 60;
        for (std::int64_t local = utc + offset; local < until + offset;) {
            const std::int64_t next = std::min(NextPriceChange(tariff, local), until + offset);
            sum.Add(PriceAt(tariff, local), next - local);
            local = next;
        }
        utc = until;
        if (utc < end)
            offsetMinutes = zone(utc);
    }
}

}  // namespace

bool PlausibleSession(const SessionTime& session) {
    return session.seconds >= 0 && session.seconds <= kLongestSession &&
           session.startUtc >= -kFarthestStart && session.startUtc <= kFarthestStart &&
           session.offsetMinutes >= -kWidestOffsetMinutes &&
           session.offsetMinutes <= kWidestOffsetMinutes;
}

std::optional<SessionBill> BillSession(const Tariff& tariff, const SessionTime& session,
                                       const ZoneOffsets& zone) {
    if (!PlausibleSession(session))
        return std::nullopt;
    const std::vector<SessionPart> parts = CountedParts(session);
    std::int64_t counted = 0;
    for (const SessionPart& part : parts)
        counted += part.seconds;
    SessionBill bill;
    bill.billedSeconds = BilledSeconds(tariff.step, counted);
    if (bill.billedSeconds == 0)
        return bill;

    // Each stretch's share is the rounded running sum at its end less that before it, so the
    // shares add up to the connection's rounded cost exactly.
    std::map<LocalDate, Kopecks> days;
    Sixtieths sum;
    Kopecks roundedBefore = 0;
    for (const Stretch& stretch :
         Stretches(parts, counted, tariff.step, bill.billedSeconds, zone)) {
        Price(sum, tariff, stretch, zone);
        const Kopecks rounded = sum.Rounded();
        days[stretch.day] = AddMoney(days[stretch.day], rounded - roundedBefore);
        roundedBefore = rounded;
    }
    const Kopecks timeCost = sum.Rounded();
    const Kopecks charged = std::max(timeCost, tariff.minimumCharge);
    const Kopecks perConnection = AddMoney(charged - timeCost, tariff.connectionFee);
    bill.cost = AddMoney(charged, tariff.connectionFee);
    Kopecks& first = days[parts.front().day];
    first = AddMoney(first, perConnection);
    for (const auto& [date, cost] : days)
        bill.days.push_back({date, cost});
    return bill;
}
