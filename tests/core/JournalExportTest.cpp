// The journal's export: CSV cells and rows, the days' table, the JSON object, the range and the
// file name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CsvText.h"
#include "core/IsoText.h"
#include "core/JournalExport.h"
#include "core/JournalText.h"
#include "core/TariffText.h"
#include "tests/core/Moments.h"

namespace {

// The marks of lines as the journal's value of the month keeps them.
std::vector<Mark> MarksOf(const JournalPart& part, const std::vector<std::string>& lines,
                          CounterState state = {}) {
    std::vector<Mark> marks;
    for (const auto& line : lines) {
        const auto mark = ParseMarkLine(line, part, state);
        EXPECT_TRUE(mark) << line;
        marks.push_back(*mark);
        state = mark->after;
    }
    return marks;
}

// A per-second session across midnight, a card set up and used, reset, and a card session in
// the next month that is still counting.
JournalReport SampleJournal() {
    auto marks = MarksOf({2026, 1, 1}, {
                                           "S 15 23:05:00 +0300 s 7200",
                                           "D 16 00:00:00 +0300 s 10500",
                                           "C 16 09:30:00 +0300 s 11000 0 0 > c 11000 36000 0",
                                           "S 16 20:00:00 +0300 c 36000 0",
                                           "R 16 21:15:00 +0300 c 11000 36000 4500 > c 11000 "
                                           "36000 0",
                                       });
    const auto february =
        MarksOf({2026, 2, 1}, {"S 03 10:00:00 +0300 c 36000 0"}, marks.back().after);
    marks.insert(marks.end(), february.begin(), february.end());
    return JournalReport(marks, {true, 11000, 36000, 600});
}

const std::string kHeader =
    "\xEF\xBB\xBF"
    "Дата;Посекундно (сек.);По карточке (сек.);Всего (сек.);Всего (время)\r\n";

TEST(CsvText, CellsAreQuotedWhereNeededAndNeverStartAFormula) {
    const struct {
        const char* value;
        const char* cell;
    } cases[] = {
        {"2026-12-17", "2026-12-17"},
        {"0:55:00", "0:55:00"},
        {"Всего (сек.)", "Всего (сек.)"},
        {"", ""},
        // Numbers stay numbers, also negative ones.
        {"17", "17"},
        {"-5", "-5"},
        {"1,50", "1,50"},
        {"1.5", "1.5"},
        // Anything else that begins like a formula stays text.
        {"=1+2", "'=1+2"},
        {"+7 900", "'+7 900"},
        {"-5-3", "'-5-3"},
        {"-", "'-"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"1,", "1,"},
        // RFC 4180: a separator, a quote or a line break is quoted, quotes doubled.
        {"a;b", "\"a;b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"=HYPERLINK(\"x\";\"y\")", "\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\""},
        {"\rx", "\"'\rx\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CsvField(c.value), c.cell);
    }
    EXPECT_EQ(CsvRow({"a", "b;c", "1"}), "a;\"b;c\";1\r\n");
}

TEST(JournalExport, CsvHoldsADayARowOfBothModesAfterTheHeader) {
    const JournalReport report = SampleJournal();
    EXPECT_EQ(ExportText(report, {}, ExportFormat::Csv), kHeader +
                                                             "2026-01-15;3300;0;3300;0:55:00\r\n"
                                                             "2026-01-16;500;4500;5000;1:23:20\r\n"
                                                             "2026-02-03;0;600;600;0:10:00\r\n");
    // The readable total of a day whose counters were moved on by more than a day.
    EXPECT_EQ(DaysCsv({{{2026, 3, 1}, {90'000, 5}}}),
              kHeader + "2026-03-01;90000;5;90005;1 дн. 01:00:05\r\n");
}

TEST(JournalExport, WithATariffEachDayMonthAndTheTotalsHaveTheirCost) {
    const JournalReport report = SampleJournal();
    // 1,20 a minute by the second: the session of 3,800 s costs 76,00, of which 3,300 s fall on
    // the 15th and 500 s on the 16th; the card's day costs nothing by the tariff.
    const auto costs = CostsOfJournal(report, ParseTariffText("price 1.20").value);
    ASSERT_TRUE(costs);
    EXPECT_EQ(ExportText(report, {}, ExportFormat::Csv, costs),
              kHeader.substr(0, kHeader.size() - 2) + ";Стоимость\r\n" +
                  "2026-01-15;3300;0;3300;0:55:00;66,00\r\n"
                  "2026-01-16;500;4500;5000;1:23:20;10,00\r\n"
                  "2026-02-03;0;600;600;0:10:00;\r\n");
    const std::string json = ExportText(report, {}, ExportFormat::Json, costs);
    EXPECT_NE(json.find("\"date\":\"2026-01-15\",\"per_second_seconds\":3300,\"card_seconds\":0,"
                        "\"total_seconds\":3300,\"cost\":\"66.00\""),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"month\":\"2026-01\",\"per_second_seconds\":3800,\"card_seconds\":4500,"
                        "\"total_seconds\":8300,\"cost\":\"76.00\""),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"total_seconds\":8900,\"cost\":\"76.00\"}"), std::string::npos) << json;
    // Without a tariff nothing about money is added.
    EXPECT_EQ(ExportText(report, {}, ExportFormat::Json, std::nullopt).find("cost"),
              std::string::npos);
}

// The clock went back a day while online: each day's cost is that of the seconds it counts, and
// the totals are the connection's cost.
TEST(JournalExport, TheCostsFollowTheDaysOfTheTimeAfterTheClockWentBack) {
    const JournalReport report(
        MarksOf({2026, 12, 1}, {"S 01 22:00:00 +0300 s 0", "D 2026-11-30 22:10:00 +0300 s 600",
                                "D 01 00:00:00 +0300 s 7200"}),
        {false, 10'800, 0, 0});
    const auto costs = CostsOfJournal(report, ParseTariffText("price 1.00").value);
    EXPECT_EQ(ExportText(report, {}, ExportFormat::Csv, costs),
              kHeader.substr(0, kHeader.size() - 2) + ";Стоимость\r\n" +
                  "2026-11-30;6600;0;6600;1:50:00;110,00\r\n"
                  "2026-12-01;4200;0;4200;1:10:00;70,00\r\n");
    const std::string json = ExportText(report, {}, ExportFormat::Json, costs);
    EXPECT_NE(json.find("\"totals\":{\"per_second_seconds\":10800,\"card_seconds\":0,"
                        "\"total_seconds\":10800,\"cost\":\"180.00\"}"),
              std::string::npos)
        << json;
}

TEST(JournalExport, AnEmptyJournalHasTheHeaderAndAnObjectWithNothingInIt) {
    const JournalReport empty({}, {});
    EXPECT_EQ(ExportText(empty, {}, ExportFormat::Csv), kHeader);
    EXPECT_EQ(ExportText(empty, {}, ExportFormat::Json),
              "{\"from\":null,\"to\":null,\n"
              "\"days\":[],\n"
              "\"months\":[],\n"
              "\"totals\":{\"per_second_seconds\":0,\"card_seconds\":0,\"total_seconds\":0},\n"
              "\"sessions\":[],\n"
              "\"events\":[]}\n");
}

TEST(JournalExport, JsonHoldsDaysMonthsTotalsSessionsAndEvents) {
    EXPECT_EQ(
        ExportText(SampleJournal(), {}, ExportFormat::Json),
        "{\"from\":null,\"to\":null,\n"
        "\"days\":[\n"
        "{\"date\":\"2026-01-15\",\"per_second_seconds\":3300,\"card_seconds\":0,"
        "\"total_seconds\":3300},\n"
        "{\"date\":\"2026-01-16\",\"per_second_seconds\":500,\"card_seconds\":4500,"
        "\"total_seconds\":5000},\n"
        "{\"date\":\"2026-02-03\",\"per_second_seconds\":0,\"card_seconds\":600,"
        "\"total_seconds\":600}\n"
        "],\n"
        "\"months\":[\n"
        "{\"month\":\"2026-01\",\"per_second_seconds\":3800,\"card_seconds\":4500,"
        "\"total_seconds\":8300},\n"
        "{\"month\":\"2026-02\",\"per_second_seconds\":0,\"card_seconds\":600,"
        "\"total_seconds\":600}\n"
        "],\n"
        "\"totals\":{\"per_second_seconds\":3800,\"card_seconds\":5100,\"total_seconds\":8900},\n"
        "\"sessions\":[\n"
        "{\"start\":\"2026-01-15T23:05:00+03:00\",\"end\":\"2026-01-16T00:08:20+03:00\","
        "\"seconds\":3800,\"mode\":\"per-second\"},\n"
        "{\"start\":\"2026-01-16T20:00:00+03:00\",\"end\":\"2026-01-16T21:15:00+03:00\","
        "\"seconds\":4500,\"mode\":\"card\"},\n"
        "{\"start\":\"2026-02-03T10:00:00+03:00\",\"end\":\"2026-02-03T10:10:00+03:00\","
        "\"seconds\":600,\"mode\":\"card\"}\n"
        "],\n"
        "\"events\":[\n"
        "{\"kind\":\"card-set-up\",\"time\":\"2026-01-16T09:30:00+03:00\","
        "\"before\":{\"mode\":\"per-second\",\"inet_seconds\":11000,\"card_total_seconds\":0,"
        "\"card_used_seconds\":0},"
        "\"after\":{\"mode\":\"card\",\"inet_seconds\":11000,\"card_total_seconds\":36000,"
        "\"card_used_seconds\":0}},\n"
        "{\"kind\":\"reset\",\"time\":\"2026-01-16T21:15:00+03:00\","
        "\"before\":{\"mode\":\"card\",\"inet_seconds\":11000,\"card_total_seconds\":36000,"
        "\"card_used_seconds\":4500},"
        "\"after\":{\"mode\":\"card\",\"inet_seconds\":11000,\"card_total_seconds\":36000,"
        "\"card_used_seconds\":0}}\n"
        "]}\n");
}

// A range keeps the days, sessions and events of its dates; months and totals are those days'.
TEST(JournalExport, ARangeKeepsItsDaysAndWhatBeganOnThem) {
    const JournalReport report = SampleJournal();
    const ExportRange sixteenth{LocalDate{2026, 1, 16}, LocalDate{2026, 2, 2}};
    EXPECT_EQ(ExportText(report, sixteenth, ExportFormat::Csv),
              kHeader + "2026-01-16;500;4500;5000;1:23:20\r\n");
    const std::string json = ExportText(report, sixteenth, ExportFormat::Json);
    EXPECT_EQ(json.substr(0, json.find('\n')), "{\"from\":\"2026-01-16\",\"to\":\"2026-02-02\",");
    EXPECT_NE(json.find("\"totals\":{\"per_second_seconds\":500,\"card_seconds\":4500,"
                        "\"total_seconds\":5000}"),
              std::string::npos);
    // The session that began on the 15th is left out though it ran into the 16th.
    EXPECT_EQ(json.find("2026-01-15T"), std::string::npos);
    EXPECT_NE(json.find("\"start\":\"2026-01-16T20:00:00+03:00\""), std::string::npos);
    EXPECT_NE(json.find("\"kind\":\"card-set-up\""), std::string::npos);

    EXPECT_EQ(DaysIn(report, ExportRange::Month({2026, 2})),
              (std::vector<DayUsage>{{{2026, 2, 3}, {0, 600}}}));
    EXPECT_EQ(DaysIn(report, {std::nullopt, LocalDate{2026, 1, 15}}),
              (std::vector<DayUsage>{{{2026, 1, 15}, {3300, 0}}}));
    EXPECT_TRUE(DaysIn(report, ExportRange::Month({2026, 3})).empty());
}

TEST(JournalExport, TheSuggestedFileNameSaysTheRange) {
    const struct {
        ExportRange range;
        ExportFormat format;
        const char* name;
    } cases[] = {
        {{}, ExportFormat::Csv, "sekundar-all.csv"},
        {ExportRange::Month({2024, 2}), ExportFormat::Json, "sekundar-2024-02.json"},
        {{LocalDate{2024, 2, 1}, LocalDate{2024, 2, 28}},
         ExportFormat::Csv,
         "sekundar-2024-02-01_2024-02-28.csv"},
        {{LocalDate{2026, 12, 1}, LocalDate{2026, 12, 1}},
         ExportFormat::Csv,
         "sekundar-2026-12-01_2026-12-01.csv"},
        {{LocalDate{2026, 12, 1}, std::nullopt}, ExportFormat::Csv, "sekundar-from-2026-12-01.csv"},
        {{std::nullopt, LocalDate{2026, 12, 1}}, ExportFormat::Json, "sekundar-to-2026-12-01.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExportFileName(c.range, c.format), c.name);
    }
}

TEST(IsoText, DatesAndMomentsReadAndWrite) {
    EXPECT_EQ(IsoDate({987, 3, 9}), "0987-03-09");
    EXPECT_EQ(IsoMoment(At({2026, 1, 2}, 1, 2, 3, -570)), "2026-01-02T01:02:03-09:30");
    EXPECT_EQ(IsoMoment(At({2026, 1, 2}, 23, 59, 59, 0)), "2026-01-02T23:59:59+00:00");
    EXPECT_EQ(ParseIsoDate("2024-02-29"), (LocalDate{2024, 2, 29}));
    for (const char* wrong : {"2026-02-29", "2026-13-01", "2026-00-10", "2026-1-01", "2026-01-1",
                              "+026-01-01", "2026/01/01", "2026-01-01x", " 2026-01-01", ""}) {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(ParseIsoDate(wrong));
    }
}

}  // namespace
