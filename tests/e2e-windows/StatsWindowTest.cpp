// The statistics window of the real program: opened from the tray menu and from the main window,
// its totals and tables for a journal prepared in the registry, the live count, Esc and
// "Закрыть".
#include "tests/e2e-windows/SekundarTest.h"

#include <commctrl.h>

#include <cstdio>

#include "tests/e2e-windows/Tables.h"

namespace e2e {

namespace {

constexpr int kTrayMenuStats = 3;

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

const char* const kMonthNames[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                   "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};

std::string MonthName(int year, int month) {
    return std::string(kMonthNames[month - 1]) + " " + std::to_string(year);
}

std::wstring Digits2(int value) {
    wchar_t text[8];
    swprintf(text, 8, L"%02d", value);
    return text;
}

class StatsWindowTest : public SekundarTest {
  protected:
    // Two hours on the 10th of last month and one hour today: 3 hours in all, per-second mode.
    void PrepareJournal() {
        GetLocalTime(&today_);
        lastYear_ = today_.wMonth == 1 ? today_.wYear - 1 : today_.wYear;
        lastMonth_ = today_.wMonth == 1 ? 12 : today_.wMonth - 1;
        const std::wstring thisValue =
            std::to_wstring(today_.wYear) + L"-" + Digits2(today_.wMonth);
        const std::wstring lastValue = std::to_wstring(lastYear_) + L"-" + Digits2(lastMonth_);
        WriteValue(kJournalKeyPath, lastValue.c_str(),
                   RegValue::String(L"S 10 12:00:00 +0000 s 0\n"));
        WriteValue(kJournalKeyPath, thisValue.c_str(),
                   RegValue::String(L"S " + Digits2(today_.wDay) + L" 00:00:01 +0000 s 7200\n"));
        WriteValue(kProgramKey, L"Card", RegValue::Dword(0));
        WriteValue(kProgramKey, L"InetTime", RegValue::Time(10'800 / 86'400.0));
    }

    static std::vector<HWND> ChildrenOfClass(HWND parent, std::wstring_view className) {
        std::vector<HWND> found;
        for (HWND child : Descendants(parent)) {
            if (WindowClass(child) == className) {
                found.push_back(child);
            }
        }
        return found;
    }
    // The list view whose first column has this caption.
    static HWND ListWithColumn(HWND window, const std::string& caption) {
        for (HWND list : ChildrenOfClass(window, WC_LISTVIEWW)) {
            const auto columns = ListViewColumns(list);
            if (!columns.empty() && columns.front() == caption) {
                return list;
            }
        }
        return nullptr;
    }
    // The text of the label on the same line right of the label `caption`.
    static std::string ValueBeside(HWND window, std::string_view caption) {
        HWND label = FindChildByText(window, caption);
        if (label == nullptr) {
            return "(no label " + std::string(caption) + ")";
        }
        const RECT place = OuterRect(label);
        for (HWND child : Descendants(GetParent(label))) {
            const RECT other = OuterRect(child);
            if (child != label && other.top == place.top && other.left > place.right) {
                return WindowText(child);
            }
        }
        return "(nothing beside " + std::string(caption) + ")";
    }
    HWND AwaitStats(const SekundarProcess& program) {
        return program.WaitForWindowOfClass(L"TfrmStats", "the statistics window");
    }

    // Every header and cell of the list drawn whole: its column is wider than the text with the
    // list view's label margins, and the list needs no sideways scroll bar.
    static void ExpectWhole(HWND list) {
        const auto widths = ListViewColumnWidths(list);
        auto rows = ListViewRows(list);
        rows.push_back(ListViewColumns(list));
        for (const auto& row : rows) {
            for (std::size_t column = 0; column < row.size() && column < widths.size(); ++column) {
                SCOPED_TRACE(row[column]);
                EXPECT_GE(widths[column], ListViewTextWidth(list, row[column]) + 12);
            }
        }
        EXPECT_EQ(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL, 0);
    }

    static constexpr wchar_t kJournalKeyPath[] = L"Software\\Sekundar\\Journal";
    SYSTEMTIME today_{};
    int lastYear_ = 0;
    int lastMonth_ = 0;
};

TEST_F(StatsWindowTest, TheTrayItemOpensItWithTheJournalsTotalsAndTablesAndItCountsLive) {
    PrepareJournal();
    SekundarProcess& program = Start({L"/hide"});
    HWND main = program.WaitForMainWindow();
    ChooseTrayMenuItem(program, main, kTrayMenuStats);
    HWND stats = AwaitStats(program);
    EXPECT_EQ(WindowText(stats), "Статистика");
    EXPECT_FALSE(IsWindowVisible(main));
    ExpectCentredOnDesktop(stats);

    const auto tabs = ChildrenOfClass(stats, WC_TABCONTROLW);
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(TabCaptions(tabs[0]), (Texts{"Обзор", "Дни и месяцы", "Карточка"}));
    EXPECT_EQ(SelectedTab(tabs[0]), 0);
    EXPECT_EQ(ValueBeside(stats, "Сегодня:"), "1:00:00");
    EXPECT_EQ(ValueBeside(stats, "В этом месяце:"), "1:00:00");
    EXPECT_EQ(ValueBeside(stats, "За все время:"), "3:00:00");
    char begins[64];
    std::snprintf(begins, sizeof begins, "Журнал ведется с 10.%02d.%d", lastMonth_, lastYear_);
    EXPECT_NE(FindChildByText(stats, begins), nullptr) << begins;

    HWND months = ListWithColumn(stats, "Месяц");
    HWND days = ListWithColumn(stats, "Дата");
    ASSERT_NE(months, nullptr);
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(ListViewRows(months), (Rows{{MonthName(today_.wYear, today_.wMonth), "1:00:00"},
                                          {MonthName(lastYear_, lastMonth_), "2:00:00"}}));
    EXPECT_EQ(ListViewSelectedRow(months), 0);
    ASSERT_EQ(ListViewRows(days).size(), 1u);
    EXPECT_EQ(ListViewRows(days)[0][2], "1:00:00");
    ExpectWhole(months);
    ExpectWhole(days);

    // The keyboard: the tabs' arrow shows the months, Down in the months' table chooses last
    // month, whose day shows.
    PostMessageW(tabs[0], WM_KEYDOWN, VK_RIGHT, 1);
    Await([&] { return IsWindowVisible(months); }, kActionTimeout, "the months' page");
    PostMessageW(months, WM_KEYDOWN, VK_DOWN, 1);
    char tenth[16];
    std::snprintf(tenth, sizeof tenth, "10.%02d.%d", lastMonth_, lastYear_);
    Await(
        [&] {
            const auto rows = ListViewRows(days);
            return rows.size() == 1 && rows[0][0] == tenth && rows[0][2] == "2:00:00";
        },
        kActionTimeout, "the days of last month");

    // Online, the window follows the count each second.
    connection.AnswerNext(1'000, TRUE, kModem);
    PostMessageW(tabs[0], WM_KEYDOWN, VK_LEFT, 1);
    Await([&] { return ValueBeside(stats, "За все время:") >= "3:00:02"; }, kActionTimeout,
          "the total to follow the count");
    EXPECT_GE(ValueBeside(stats, "Сегодня:"), "1:00:01");

    // Esc hides it; the tray's item brings it back, "Закрыть" hides it again.
    PostMessageW(tabs[0], WM_KEYDOWN, VK_ESCAPE, 1);
    Await([&] { return !IsWindowVisible(stats); }, kActionTimeout, "Esc to hide the window");
    EXPECT_TRUE(program.IsRunning());
    ChooseTrayMenuItem(program, main, kTrayMenuStats);
    AwaitShown(stats);
    ClickButton(stats, "Закрыть");
    Await([&] { return !IsWindowVisible(stats); }, kActionTimeout, "\"Закрыть\" to hide it");
}

// A rouble a minute: the tables have their cost column, the overview the chart's choice.
TEST_F(StatsWindowTest, WithATariffTheTablesShowTheCosts) {
    PrepareJournal();
    WriteValue(kProgramKey, L"Tariff", RegValue::String(L"price 1.00"));
    SekundarProcess& program = Start({L"/hide"});
    HWND main = program.WaitForMainWindow();
    ChooseTrayMenuItem(program, main, kTrayMenuStats);
    HWND stats = AwaitStats(program);
    HWND chartChoice = FindChildByText(stats, "График:");
    ASSERT_NE(chartChoice, nullptr);
    EXPECT_TRUE(IsWindowVisible(chartChoice));

    HWND months = ListWithColumn(stats, "Месяц");
    HWND days = ListWithColumn(stats, "Дата");
    ASSERT_NE(months, nullptr);
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(ListViewColumns(months), (Texts{"Месяц", "Время", "Стоимость"}));
    EXPECT_EQ(ListViewColumns(days), (Texts{"Дата", "День", "Время", "Стоимость"}));
    // Last month's two hours, in the locale's decimal separator.
    const auto rows = ListViewRows(months);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[1].size(), 3u);
    EXPECT_TRUE(rows[1][2] == "120,00 руб." || rows[1][2] == "120.00 руб.") << rows[1][2];
    for (HWND list : {months, days}) {
        ExpectWhole(list);
    }
    ClickButton(stats, "Закрыть");
    Await([&] { return !IsWindowVisible(stats); }, kActionTimeout, "\"Закрыть\" to hide it");
}

TEST_F(StatsWindowTest, TheMainWindowsButtonOpensItInEitherLayout) {
    WriteValue(kProgramKey, L"Card", RegValue::Dword(1));
    WriteValue(kProgramKey, L"CardAllTime", RegValue::Time(0.5));
    WriteValue(kProgramKey, L"CardNowTime", RegValue::Time(0.25));
    SekundarProcess& program = Start();
    HWND main = program.WaitForMainWindow();
    ClickButton(main, "Статистика");
    HWND stats = AwaitStats(program);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_EQ(ValueBeside(stats, "Использовано:"), "6:00:00 из 12:00:00");
    EXPECT_EQ(ValueBeside(stats, "Осталось:"), "6:00:00");
    ClickButton(stats, "Закрыть");
    Await([&] { return !IsWindowVisible(stats); }, kActionTimeout, "\"Закрыть\" to hide it");
}

}  // namespace

}  // namespace e2e
