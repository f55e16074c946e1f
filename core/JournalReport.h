// What the journal tells: seconds per day and per month, totals for today, this week, this
// month and all time, the sessions, the events, and the cards' lives with the current card's
// pace. Built once from the marks and the counters now; the counters' later values only move
// the last mark's part, which Update does cheaply.
//
// Between one mark and the next the counter of the first mark's mode grew by the next mark's
// value before it minus the first mark's value after it (never less than 0): those seconds
// count for the first mark's local date and mode. After the last mark they run up to the
// counters now. A session begins at a session start and goes on through new days and events
// until the next session start, or an event that changes the mode; it ends at its last counted
// second. A moment after a mark is told by the local clock of that time (LaterOnClock), so an
// end after a change to or from daylight saving has the offset it had then.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/Billing.h"
#include "core/Calendar.h"
#include "core/JournalMark.h"

struct Usage {
    std::int64_t perSecond = 0;  // seconds counted in per-second mode
    std::int64_t card = 0;       // seconds counted on a card
    std::int64_t Total() const { return perSecond + card; }
    Usage& operator+=(const Usage& other);
    bool operator==(const Usage&) const = default;
};

struct DayUsage {
    LocalDate date;
    Usage usage;
    bool operator==(const DayUsage&) const = default;
};

struct MonthUsage {
    int year = 1970;
    int month = 1;
    Usage usage;
    bool operator==(const MonthUsage&) const = default;
};

struct UsageTotals {
    Usage today;
    Usage week;  // Monday to Sunday
    Usage month;
    Usage all;  // the journal's whole span
};

struct Session {
    LocalMoment start;
    LocalMoment end;  // the last counted second
    std::int64_t seconds = 0;
    bool card = false;
    bool operator==(const Session&) const = default;
};

struct CardLife {
    std::optional<LocalMoment> set;  // none: set before the journal begins
    std::int64_t total = 0;
    std::int64_t used = 0;  // when it was replaced; for the current card, now
    bool usedUp = false;
    std::optional<LocalMoment> usedUpAt;  // when the used time reached the total, if seen
    std::optional<LocalMoment> replaced;  // when the next card was set; none for the current one
    // From set to used up, or else to replaced; none where the journal cannot tell.
    std::optional<std::int64_t> LastedSeconds() const;
    bool operator==(const CardLife&) const = default;
};

// The current card at the pace of its last 7 days of use (fewer when it is younger).
struct CardPace {
    std::int64_t left = 0;             // total minus used
    int days = 0;                      // the days looked at: the last 7, from the day it was set
    std::int64_t usedInDays = 0;       // seconds counted on it in those days
    double perDay = 0;                 // seconds a day on average
    std::optional<LocalDate> runsOut;  // none when it is used up or was not used
};

class JournalReport {
  public:
    // `zone` is the time zone the program runs in, which tells the local clock between marks.
    JournalReport(const std::vector<Mark>& marks, const CounterState& current,
                  ZoneOffsets zone = {});
    // The counters have moved on: only what comes after the last mark changes.
    void Update(const CounterState& current);

    // The local date of the first mark; none for an empty journal.
    std::optional<LocalDate> Begins() const { return begins_; }
    // The days with counted seconds, in date order.
    std::vector<DayUsage> Days() const;
    // Every date from `first` to `last`, with 0 where nothing was counted (for a chart).
    std::vector<DayUsage> DaysFrom(const LocalDate& first, const LocalDate& last) const;
    // The months with counted seconds, in order.
    std::vector<MonthUsage> Months() const;
    UsageTotals Totals(const LocalDate& today) const;
    // The sessions with counted seconds, in the order they began.
    std::vector<Session> Sessions() const;
    // The per-second sessions with counted seconds, in order, with their parts: what the tariff
    // bills (card time is paid with the card).
    std::vector<SessionTime> PerSecondSessions() const;
    const ZoneOffsets& Zone() const { return zone_; }
    // The events (set-ups, resets, counters and modes set), in order.
    const std::vector<Mark>& Events() const { return events_; }
    // The cards, oldest first; the current card, if any, is the last and has no `replaced`.
    std::vector<CardLife> Cards() const;
    // The current card's pace as of `now`; none without a current card.
    std::optional<CardPace> CurrentCardPace(const LocalMoment& now) const;

  private:
    struct SessionRecord {
        LocalMoment start;
        bool card = false;
        std::int64_t seconds = 0;
        LocalMoment lastStart;  // the last part with counted seconds, and how many
        std::int64_t lastSeconds = 0;
        std::vector<SessionPart> parts;
    };
    struct CardRecord {
        CardLife life;
        std::map<std::int64_t, std::int64_t> usedByDay;  // day number: seconds (current card)
    };
    // What follows a mark up to the next one (or up to now, for the last mark).
    struct Part {
        LocalMoment moment;
        std::int64_t day = 0;
        bool card = false;
        std::int64_t from = 0;  // the mode's counter after the mark
        std::int64_t cardTotal = 0;
        std::int64_t counted = 0;
        std::optional<std::size_t> session;
        std::optional<std::size_t> cardIndex;
    };

    void Begin(const Mark& mark);
    void Count(std::int64_t seconds);
    std::int64_t CountedUpTo(const CounterState& state) const;
    std::optional<CardRecord> CurrentCard() const;

    std::optional<LocalDate> begins_;
    std::map<std::int64_t, Usage> days_;  // by day number
    Usage all_;
    std::vector<SessionRecord> sessions_;
    std::vector<Mark> events_;
    std::vector<CardRecord> cards_;
    bool cardOpen_ = false;  // the last card has not been replaced
    std::optional<Part> last_;
    CounterState current_;
    ZoneOffsets zone_;
};
