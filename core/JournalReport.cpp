// The journal's reports, made in one pass over the marks.
#include "core/JournalReport.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kPaceDays = 7;

Usage UsageIn(bool card, std::int64_t seconds) {
    return card ? Usage{0, seconds} : Usage{seconds, 0};
}

std::int64_t ModeCounter(const CounterState& state, bool card) {
    return card ? state.cardNowTime : state.inetTime;
}

// A set-up, or a reset in card mode, puts in a new card.
bool StartsACard(const Mark& mark) {
    return mark.kind == MarkKind::CardSetUp || (mark.kind == MarkKind::Reset && mark.before.card);
}

}  // namespace

Usage& Usage::operator+=(const Usage& other) {
    perSecond += other.perSecond;
    card += other.card;
    return *this;
}

std::optional<std::int64_t> CardLife::LastedSeconds() const {
    const auto end = usedUpAt ? usedUpAt : replaced;
    if (!set || !end)
        return std::nullopt;
    return end->utc - set->utc;
}

JournalReport::JournalReport(const std::vector<Mark>& marks, const CounterState& current,
                             ZoneOffsets zone)
    : current_(current), zone_(std::move(zone)) {
    sessions_.reserve(marks.size());
    for (const Mark& mark : marks) {
        if (last_)
            Count(CountedUpTo(mark.before));
        Begin(mark);
    }
    Update(current);
}

void JournalReport::Update(const CounterState& current) {
    current_ = current;
    if (last_)
        Count(CountedUpTo(current));
}

std::int64_t JournalReport::CountedUpTo(const CounterState& state) const {
    return std::max<std::int64_t>(0, ModeCounter(state, last_->card) - last_->from);
}

void JournalReport::Begin(const Mark& mark) {
    if (!begins_)
        begins_ = LocalDateOf(mark.moment);
    if (IsEvent(mark.kind))
        events_.push_back(mark);

    const bool card = mark.after.card;
    const bool newSession = mark.kind == MarkKind::SessionStart ||
                            (!sessions_.empty() && sessions_.back().card != card);
    if (newSession)
        sessions_.push_back({mark.moment, card, 0, mark.moment, 0, {}});

    if (StartsACard(mark)) {
        if (cardOpen_) {
            CardLife& old = cards_.back().life;
            old.replaced = mark.moment;
            old.total = mark.before.cardAllTime;
            old.used = mark.before.cardNowTime;
            cards_.back().usedByDay.clear();
        }
        CardLife life;
        life.set = mark.moment;
        life.total = mark.after.cardAllTime;
        life.used = mark.after.cardNowTime;
        if (life.used >= life.total) {
            life.usedUp = true;
            life.usedUpAt = mark.moment;
        }
        cards_.push_back({life, {}});
        cardOpen_ = true;
    } else if (card && !cardOpen_) {
        // A card set before the journal began; when, and whether it was used up then, is unknown.
        CardLife life;
        life.total = mark.after.cardAllTime;
        life.used = mark.after.cardNowTime;
        life.usedUp = life.used >= life.total;
        cards_.push_back({life, {}});
        cardOpen_ = true;
    }

    Part part;
    part.moment = mark.moment;
    part.day = DayNumber(LocalDateOf(mark.moment));
    part.card = card;
    part.from = ModeCounter(mark.after, card);
    part.cardTotal = mark.after.cardAllTime;
    if (!sessions_.empty() && sessions_.back().card == card) {
        part.session = sessions_.size() - 1;
        sessions_.back().parts.push_back({mark.moment, LocalDateOf(mark.moment), 0});
    }
    if (card && cardOpen_)
        part.cardIndex = cards_.size() - 1;
    last_ = part;
}

// The last mark's part has counted `seconds` so far: whatever it counted before is replaced.
void JournalReport::Count(std::int64_t seconds) {
    Part& part = *last_;
    const std::int64_t more = seconds - part.counted;
    part.counted = seconds;
    if (more == 0)
        return;
    const Usage added = UsageIn(part.card, more);
    days_[part.day] += added;
    all_ += added;
    if (part.session) {
        SessionRecord& session = sessions_[*part.session];
        session.seconds += more;
        session.parts.back().seconds = seconds;
        if (seconds > 0) {
            session.lastStart = part.moment;
            session.lastSeconds = seconds;
        }
    }
    if (part.cardIndex) {
        CardRecord& record = cards_[*part.cardIndex];
        record.usedByDay[part.day] += more;
        CardLife& life = record.life;
        if (!life.usedUp && seconds > 0 && part.from + seconds >= part.cardTotal) {
            life.usedUp = true;
            life.usedUpAt =
                Later(part.moment, std::max<std::int64_t>(0, part.cardTotal - part.from));
        }
    }
}

std::vector<DayUsage> JournalReport::Days() const {
    std::vector<DayUsage> days;
    days.reserve(days_.size());
    for (const auto& [day, usage] : days_) {
        if (usage.Total() != 0)
            days.push_back({DateOfDayNumber(day), usage});
    }
    return days;
}

std::vector<DayUsage> JournalReport::DaysFrom(const LocalDate& first, const LocalDate& last) const {
    std::vector<DayUsage> days;
    const std::int64_t from = DayNumber(first);
    const std::int64_t to = DayNumber(last);
    auto found = days_.lower_bound(from);
    for (std::int64_t day = from; day <= to; ++day) {
        Usage usage;
        if (found != days_.end() && found->first == day)
            usage = (found++)->second;
        days.push_back({DateOfDayNumber(day), usage});
    }
    return days;
}

std::vector<MonthUsage> JournalReport::Months() const {
    std::vector<MonthUsage> months;
    for (const auto& [day, usage] : days_) {
        if (usage.Total() == 0)
            continue;
        const LocalDate date = DateOfDayNumber(day);
        if (months.empty() || months.back().year != date.year || months.back().month != date.month)
            months.push_back({date.year, date.month, {}});
        months.back().usage += usage;
    }
    return months;
}

UsageTotals JournalReport::Totals(const LocalDate& today) const {
    const auto sum = [this](const LocalDate& first, const LocalDate& last) {
        Usage total;
        const std::int64_t end = DayNumber(last);
        for (auto day = days_.lower_bound(DayNumber(first));
             day != days_.end() && day->first <= end; ++day)
            total += day->second;
        return total;
    };
    const LocalDate monday = MondayOf(today);
    const LocalDate monthStart{today.year, today.month, 1};
    return {sum(today, today), sum(monday, AddDays(monday, 6)),
            sum(monthStart, {today.year, today.month, DaysInMonth(today.year, today.month)}), all_};
}

std::vector<Session> JournalReport::Sessions() const {
    std::vector<Session> sessions;
    sessions.reserve(sessions_.size());
    for (const SessionRecord& record : sessions_) {
        if (record.seconds > 0)
            sessions.push_back({record.start,
                                LaterOnClock(record.lastStart, record.lastSeconds, zone_),
                                record.seconds, record.card});
    }
    return sessions;
}

std::vector<SessionTime> JournalReport::PerSecondSessions() const {
    std::vector<SessionTime> sessions;
    for (const SessionRecord& record : sessions_) {
        if (record.seconds > 0 && !record.card)
            sessions.push_back(
                {record.start.utc, record.start.offsetMinutes, record.seconds, record.parts});
    }
    return sessions;
}

std::optional<JournalReport::CardRecord> JournalReport::CurrentCard() const {
    if (cardOpen_) {
        CardRecord record = cards_.back();
        record.life.total = current_.cardAllTime;
        record.life.used = current_.cardNowTime;
        return record;
    }
    if (!current_.card)
        return std::nullopt;
    // In card mode with no card in the journal: one set before it began.
    CardRecord record;
    record.life.total = current_.cardAllTime;
    record.life.used = current_.cardNowTime;
    record.life.usedUp = record.life.used >= record.life.total;
    return record;
}

std::vector<CardLife> JournalReport::Cards() const {
    std::vector<CardLife> cards;
    const std::size_t closed = cardOpen_ ? cards_.size() - 1 : cards_.size();
    for (std::size_t i = 0; i < closed; ++i)
        cards.push_back(cards_[i].life);
    if (const auto current = CurrentCard())
        cards.push_back(current->life);
    return cards;
}

std::optional<CardPace> JournalReport::CurrentCardPace(const LocalMoment& now) const {
    const auto current = CurrentCard();
    if (!current)
        return std::nullopt;
    const std::int64_t today = DayNumber(LocalDateOf(now));
    std::int64_t first = today - (kPaceDays - 1);
    // A younger card, or a younger journal, has fewer days to tell.
    if (current->life.set)
        first = std::max(first, DayNumber(LocalDateOf(*current->life.set)));
    else if (begins_)
        first = std::max(first, DayNumber(*begins_));
    first = std::min(first, today);
    CardPace pace;
    pace.left = current->life.total - current->life.used;
    pace.days = static_cast<int>(today - first + 1);
    for (auto day = current->usedByDay.lower_bound(first);
         day != current->usedByDay.end() && day->first <= today; ++day)
        pace.usedInDays += day->second;
    pace.perDay = static_cast<double>(pace.usedInDays) / pace.days;
    if (pace.left > 0 && pace.perDay > 0) {
        const double seconds = std::ceil(static_cast<double>(pace.left) / pace.perDay *
                                         static_cast<double>(kSecondsPerDay));
        pace.runsOut = LocalDateOf(Later(now, static_cast<std::int64_t>(seconds)));
    }
    return pace;
}
