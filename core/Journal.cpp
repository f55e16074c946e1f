// The running journal: which seconds are marked, and writing the marks in their order.
#include "core/Journal.h"

#include "platform/Application.h"
#include "platform/SessionApi.h"

bool TJournal::OnLastDate(const LocalMoment& now) {
    if (!lastDate_)
        return false;
    if (now.offsetMinutes == offset_ && now.utc >= dayStart_ && now.utc < dayEnd_)
        return true;
    if (LocalDateOf(now) != *lastDate_)
        return false;
    // The same date under another offset: only the window moves.
    offset_ = now.offsetMinutes;
    dayStart_ = LocalMidnightUtc(*lastDate_, offset_);
    dayEnd_ = dayStart_ + 86'400;
    return true;
}

void TJournal::CountingSecond(const CounterState& before) {
    const LocalMoment now = PlatformSession().Now();
    if (sessionDue_) {
        sessionDue_ = false;
        Record({MarkKind::SessionStart, now, before, before});
    } else if (!OnLastDate(now)) {
        Record({MarkKind::NewDay, now, before, before});
    }
    WriteWaiting();
}

void TJournal::Event(MarkKind kind, const CounterState& before, const CounterState& after) {
    Record({kind, PlatformSession().Now(), before, after});
    WriteWaiting();
}

void TJournal::TariffChanged(const CounterState& now, const std::string& tariff) {
    Record({MarkKind::TariffSet, PlatformSession().Now(), now, now, tariff});
    WriteWaiting();
}

void TJournal::Record(const Mark& mark) {
    waiting_.push_back(mark);
    ++revision_;
    lastDate_ = LocalDateOf(mark.moment);
    offset_ = mark.moment.offsetMinutes;
    dayStart_ = LocalMidnightUtc(*lastDate_, offset_);
    dayEnd_ = dayStart_ + 86'400;
}

void TJournal::WriteWaiting() {
    if (waiting_.empty())
        return;
    try {
        TRegistry registry;
        OpenJournalKey(registry);
        while (!waiting_.empty()) {
            appender_.Append(registry, waiting_.front());
            waiting_.pop_front();
        }
    } catch (const ERegistryException& error) {
        failure_ = error;
        return;
    }
    failure_.reset();
    failureReported_ = false;
}

void TJournal::ReportFailure() {
    if (!failure_ || failureReported_)
        return;
    failureReported_ = true;
    Application.ShowException(*failure_);
}

JournalContents TJournal::Read() const {
    JournalContents contents = ReadJournal();
    contents.marks.insert(contents.marks.end(), waiting_.begin(), waiting_.end());
    return contents;
}

std::optional<MarkKind> SettingsEvent(const CounterState& before, const CounterState& after) {
    if (after.card &&
        (after.cardAllTime != before.cardAllTime || after.cardNowTime != before.cardNowTime))
        return MarkKind::CardSetUp;
    if (!after.card && after.inetTime != before.inetTime)
        return MarkKind::TimeSet;
    if (after.card != before.card)
        return MarkKind::ModeChange;
    return std::nullopt;
}
