// The journal as the running meter keeps it: the tick marks each session's and each new day's
// first counted second, the events mark themselves, and each mark is written to the store at
// once or, when that fails, kept in memory until a later write gets through.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "core/Calendar.h"
#include "core/JournalMark.h"
#include "core/JournalStore.h"
#include "platform/Exceptions.h"

class TJournal {
  public:
    // A second is about to be counted, from the counters `before` it: the first second of a
    // session, or the first of another local date than the last mark's, is marked first.
    void CountingSecond(const CounterState& before);
    // An offline second: the next counted one starts a session.
    void Offline() { sessionDue_ = true; }
    // An event that changed the mode or the counters from `before` to `after`.
    void Event(MarkKind kind, const CounterState& before, const CounterState& after);
    // The tariff was saved: its line (TariffText.h), empty when it was removed.
    void TariffChanged(const CounterState& now, const std::string& tariff);
    // Reports the failure of the last write, when marks still wait for one: the first failure of
    // a streak only; a write that gets through ends the streak.
    void ReportFailure();

    // The marks of the store and those still waiting for a write, in order: the journal as this
    // process knows it.
    JournalContents Read() const;
    // Grows with every mark recorded: a view reads the journal again when it has grown.
    std::uint64_t Revision() const { return revision_; }

  private:
    void Record(const Mark& mark);
    void WriteWaiting();
    // Whether the moment falls on the local date of the last mark, as a cheap test first.
    bool OnLastDate(const LocalMoment& now);

    bool sessionDue_ = true;
    std::optional<LocalDate> lastDate_;
    // The UTC seconds [dayStart_, dayEnd_) that are `lastDate_` under the offset `offset_`.
    std::int64_t dayStart_ = 0;
    std::int64_t dayEnd_ = 0;
    int offset_ = 0;
    std::deque<Mark> waiting_;
    JournalAppender appender_;
    std::optional<ERegistryException> failure_;
    bool failureReported_ = false;
    std::uint64_t revision_ = 0;
};

// The mark of the settings' store from `before` to `after`: a card set up when the card's
// times changed, the per-second counter set when it changed, else a change of the mode; none
// when nothing changed.
std::optional<MarkKind> SettingsEvent(const CounterState& before, const CounterState& after);
