// Not a test: how large ten years of daily use make the journal in the store, and how long
// reading it and making every report takes. Writes a synthetic journal mark by mark, as the
// program does (3,650 days from 2016, 3 to 5 sessions a day, some past midnight, a time zone
// change, per-second years with a reset each month and card years with a card set up whenever
// one is used up), then reads it back as a reader that changes nothing does.
//
//     journal-bench [--days N] [--runs N] [--store FOLDER]
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/JournalReport.h"
#include "core/JournalStore.h"
#include "tools/bench/JournalBench.h"

namespace {

BenchStore* store = nullptr;

constexpr std::int64_t kCardTotal = 20 * 3600;  // the settings' times stay within a day

struct Synthetic {
    std::vector<Mark> marks;
    CounterState counters;
    std::int64_t counted = 0;  // seconds counted in all
    LocalMoment end;
};

class Generator {
  public:
    explicit Generator(unsigned seed) : random_(seed) {}

    Synthetic Days(int days) {
        const LocalDate first{2016, 1, 1};
        int offset = 180;
        for (int d = 0; d < days; ++d) {
            const LocalDate date = AddDays(first, d);
            if (d == days / 2)
                offset = 300;  // moved east
            const bool card = date.year % 2 == 1;
            if (card != state_.card) {
                CounterState after = state_;
                after.card = card;
                if (card) {
                    after.cardAllTime = kCardTotal;
                    after.cardNowTime = 0;
                }
                Event(card ? MarkKind::CardSetUp : MarkKind::ModeChange, At(date, 7, 0, offset),
                      after);
            }
            if (!card && date.day == 1) {
                CounterState after = state_;
                after.inetTime = 0;
                Event(MarkKind::Reset, At(date, 7, 30, offset), after);
            }
            int minute = 8 * 60;
            const int sessions = std::uniform_int_distribution<int>(3, 5)(random_);
            for (int s = 0; s < sessions; ++s) {
                const int room = (23 * 60 + 30 - minute) / (sessions - s);
                minute += std::uniform_int_distribution<int>(0, std::max(0, room - 60))(random_);
                const int length = std::uniform_int_distribution<int>(10 * 60, 60 * 60)(random_);
                Session(At(date, minute / 60, minute % 60, offset), length);
                minute += length / 60 + 1;
            }
        }
        return {marks_, state_, counted_, moment_};
    }

  private:
    static LocalMoment At(const LocalDate& date, int h, int m, int offset) {
        return {LocalMidnightUtc(date, offset) + h * 3600 + m * 60, offset};
    }

    void Event(MarkKind kind, const LocalMoment& moment, const CounterState& after) {
        marks_.push_back({kind, moment, state_, after});
        state_ = after;
        moment_ = moment;
    }

    // A session: its start, a new day at midnight, a new card where one is used up.
    void Session(LocalMoment moment, std::int64_t length) {
        marks_.push_back({MarkKind::SessionStart, moment, state_, state_});
        std::int64_t midnight =
            LocalMidnightUtc(AddDays(LocalDateOf(moment), 1), moment.offsetMinutes);
        while (length > 0) {
            std::int64_t step = std::min(length, midnight - moment.utc);
            if (state_.card)
                step = std::min(step, state_.cardAllTime - state_.cardNowTime);
            (state_.card ? state_.cardNowTime : state_.inetTime) += step;
            counted_ += step;
            length -= step;
            moment = Later(moment, step);
            if (length == 0)
                break;
            if (moment.utc == midnight) {
                marks_.push_back({MarkKind::NewDay, moment, state_, state_});
                midnight += 86'400;
            } else {
                CounterState after = state_;
                after.cardNowTime = 0;
                marks_.push_back({MarkKind::CardSetUp, moment, state_, after});
                state_ = after;
            }
        }
        moment_ = moment;
    }

    std::mt19937 random_;
    std::vector<Mark> marks_;
    CounterState state_;
    std::int64_t counted_ = 0;
    LocalMoment moment_;
};

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void StoreCounters(const CounterState& counters) {
    TRegistry registry;
    OpenProgramKey(registry);
    registry.WriteBool(kCardValue, counters.card);
    registry.WriteFloat(kInetTimeValue, counters.inetTime / 86'400.0);
    registry.WriteFloat(kCardAllTimeValue, counters.cardAllTime / 86'400.0);
    registry.WriteFloat(kCardNowTimeValue, counters.cardNowTime / 86'400.0);
}

// The journal's text in all its values, in bytes of UTF-8.
std::size_t TextSize() {
    TRegistry registry;
    registry.RootKey = reg::Root::LocalMachine;
    registry.Access = reg::Access::ReadOnly;
    std::size_t size = 0;
    if (registry.OpenKey(kJournalKey, false)) {
        for (const auto& name : registry.GetValueNames())
            size += registry.ReadString(name, kJournalPartCapacity).size();
    }
    return size;
}

struct Reading {
    double readMs = 0;
    double reportsMs = 0;
    double cpuMs = 0;  // of both
    std::size_t marks = 0;
    int skippedLines = 0;
    std::int64_t allTime = 0;
};

// Reads the journal and the counters, and makes every report the statistics window shows.
Reading ReadAndReport(const LocalMoment& now) {
    const double cpuStart = ProcessCpuMs();
    const auto start = std::chrono::steady_clock::now();
    const JournalContents contents = ReadJournal();
    const CounterState counters = ReadStoredCounters();
    const auto read = std::chrono::steady_clock::now();
    const JournalReport report(contents.marks, counters);
    const LocalDate today = LocalDateOf(now);
    const auto days = report.Days();
    const auto lastDays = report.DaysFrom(AddDays(today, -29), today);
    const auto months = report.Months();
    const auto totals = report.Totals(today);
    const auto sessions = report.Sessions();
    const auto cards = report.Cards();
    const auto pace = report.CurrentCardPace(now);
    const auto done = std::chrono::steady_clock::now();
    const double cpuMs = ProcessCpuMs() - cpuStart;
    // Used, so that nothing of it is left out.
    if (days.empty() || lastDays.size() != 30 || months.empty() || sessions.empty() ||
        (pace && pace->days < 1))
        std::cout << "(an empty report)\n";
    return {Milliseconds(read - start), Milliseconds(done - read), cpuMs,
            contents.marks.size(),      contents.skippedLines,     totals.all.Total()};
}

// What one reading of the clock costs, in microseconds of wall and of CPU time.
std::pair<double, double> ClockCost() {
    constexpr int kReadings = 100'000;
    const double cpuStart = ProcessCpuMs();
    const auto start = std::chrono::steady_clock::now();
    std::int64_t sum = 0;
    for (int i = 0; i < kReadings; ++i)
        sum += SystemClockNow().offsetMinutes;
    const double wall = Milliseconds(std::chrono::steady_clock::now() - start);
    const double cpu = ProcessCpuMs() - cpuStart;
    if (sum == 1)
        std::cout << "(a strange clock)\n";
    return {1000 * wall / kReadings, 1000 * cpu / kReadings};
}

int ShowUsage() {
    std::cerr << "usage: journal-bench [--days N] [--runs N] [--store FOLDER]\n";
    return 2;
}

}  // namespace

RegistryApi& PlatformRegistry() {
    return store->Api();
}

int main(int argc, char** argv) {
    int days = 3650;
    int runs = 5;
    std::string where;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return ShowUsage();
        if (option == "--days")
            days = std::atoi(argv[++i]);
        else if (option == "--runs")
            runs = std::atoi(argv[++i]);
        else if (option == "--store")
            where = argv[++i];
        else
            return ShowUsage();
    }
    if (days < 1 || runs < 1)
        return ShowUsage();

    const auto benchStore = MakeBenchStore(where);
    store = benchStore.get();
    const Synthetic synthetic = Generator(20'160'101).Days(days);

    const auto writeStart = std::chrono::steady_clock::now();
    {
        TRegistry registry;
        OpenJournalKey(registry);
        JournalAppender appender;
        for (const Mark& mark : synthetic.marks)
            appender.Append(registry, mark);
    }
    StoreCounters(synthetic.counters);
    const double writeMs = Milliseconds(std::chrono::steady_clock::now() - writeStart);
    store->Settle();
    const std::uint64_t size = store->Size();
    const std::size_t text = TextSize();

    std::vector<Reading> readings;
    for (int run = 0; run < runs; ++run)
        readings.push_back(ReadAndReport(synthetic.end));
    std::vector<double> totals;
    std::vector<double> cpu;
    for (const Reading& reading : readings) {
        totals.push_back(reading.readMs + reading.reportsMs);
        cpu.push_back(reading.cpuMs);
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const Reading& first = readings.front();

    std::cout << std::fixed << std::setprecision(1) << "Journal of " << days
              << " days: " << synthetic.marks.size() << " marks, " << synthetic.counted
              << " s counted, written mark by mark in " << writeMs / 1000 << " s\n"
              << "Store: " << store->Where() << "\n"
              << "Size: " << size << " bytes (" << std::setprecision(2) << size / 1048576.0
              << " MiB): " << store->SizeMeaning() << "; the journal's text is " << text
              << " bytes\n"
              << std::setprecision(1) << "Read and all reports: first " << totals.front()
              << " ms (read " << first.readMs << " ms, reports " << first.reportsMs << " ms; CPU "
              << first.cpuMs << " ms), median of " << runs << ": " << median(totals) << " ms (CPU "
              << median(cpu) << " ms)\n";
    const auto [clockWall, clockCpu] = ClockCost();
    std::cout << std::setprecision(2) << "Clock: " << clockWall << " us a reading (CPU " << clockCpu
              << " us); each counted second reads it once\n";
    // What was read must be what was written.
    if (first.marks != synthetic.marks.size() || first.skippedLines != 0 ||
        first.allTime != synthetic.counted) {
        std::cout << "MISMATCH: read " << first.marks << " marks (" << first.skippedLines
                  << " lines skipped), " << first.allTime << " s in all\n";
        return 1;
    }
    return 0;
}
