// The statistics window: its tabs, the totals, the tables, the chart and the card's outlook.
#include "forms/UnitStats.h"

#include <algorithm>
#include <initializer_list>

#include "core/ChartScale.h"
#include "core/DurationText.h"
#include "core/StatsText.h"
#include "core/TariffStore.h"
#include "forms/StatsExport.h"
#include "platform/SessionApi.h"
#include "platform/WindowApi.h"

TfrmStats* frmStats = nullptr;

namespace {

// Every fifth day has its number under its bar, counted back from today, which always has one.
constexpr int kLabelEveryDays = 5;

YearMonth MonthOf(const LocalDate& date) {
    return {date.year, date.month};
}

std::string Key(const YearMonth& month) {
    return std::to_string(month.year) + "-" + std::to_string(month.month);
}

// The tables' columns, with the cost last while a tariff is set. Each is as wide as its header
// and its longest text, and no narrower than here.
std::vector<TListColumn> MonthColumns(bool costs) {
    std::vector<TListColumn> columns{{"Месяц", 90}, {"Время", 72, TAlignment::taRightJustify}};
    if (costs)
        columns.push_back({"Стоимость", 72, TAlignment::taRightJustify});
    return columns;
}

std::vector<TListColumn> DayColumns(bool costs) {
    std::vector<TListColumn> columns{
        {"Дата", 70}, {"День", 32}, {"Время", 72, TAlignment::taRightJustify}};
    if (costs)
        columns.push_back({"Стоимость", 72, TAlignment::taRightJustify});
    return columns;
}

// The window at design: the pages' width, the tables' and the margin between controls.
constexpr int kDesignClientWidth = 520;
constexpr int kDesignContentRight = 488;
constexpr int kMonthsWidth = 200;
constexpr int kDaysWidth = 272;
constexpr int kCardsWidth = 480;
constexpr int kMargin = 8;

// The chart's item of ComboBox2 that shows money.
constexpr int kChartMoney = 1;

}  // namespace

TfrmStats::TfrmStats()
    : TForm("TfrmStats", "Статистика", 200, 120, 520, 360, true, TPosition::poDesktopCenter),
      PageControl1(this, 8, 8, 504, 312),
      TabSheet1(&PageControl1, "Обзор"),
      Label1(&TabSheet1, 8, 10, 50, 13, "Сегодня:"),
      Label2(&TabSheet1, 8, 28, 90, 13, "На этой неделе:"),
      Label3(&TabSheet1, 8, 46, 84, 13, "В этом месяце:"),
      Label4(&TabSheet1, 8, 64, 76, 13, "За все время:"),
      LabelToday(&TabSheet1, 150, 10, 50, 13, "0:00:00"),
      LabelWeek(&TabSheet1, 150, 28, 50, 13, "0:00:00"),
      LabelMonth(&TabSheet1, 150, 46, 50, 13, "0:00:00"),
      LabelAll(&TabSheet1, 150, 64, 50, 13, "0:00:00"),
      LabelBegins(&TabSheet1, 8, 86, 200, 13, ""),
      PaintBox1(&TabSheet1, 8, 108, 480, 172),
      Label12(&TabSheet1, 336, 10, 46, 13, "График:"),
      ComboBox2(&TabSheet1, 388, 6, 100, 21),
      TabSheet2(&PageControl1, "Дни и месяцы"),
      Label5(&TabSheet2, 8, 8, 44, 13, "Месяцы"),
      ListViewMonths(&TabSheet2, 8, 30, kMonthsWidth, 226),
      Label6(&TabSheet2, 216, 8, 70, 13, "Дни месяца:"),
      ComboBox1(&TabSheet2, 300, 4, 188, 21),
      ListViewDays(&TabSheet2, 216, 30, kDaysWidth, 226),
      LabelMonthTotal(&TabSheet2, 8, 264, 150, 13, ""),
      TabSheet3(&PageControl1, "Карточка"),
      LabelCard(&TabSheet3, 8, 8, 200, 13, ""),
      Label7(&TabSheet3, 8, 28, 80, 13, "Установлена:"),
      Label8(&TabSheet3, 8, 46, 80, 13, "Использовано:"),
      Label9(&TabSheet3, 8, 64, 60, 13, "Осталось:"),
      Label10(&TabSheet3, 8, 82, 70, 13, "В среднем:"),
      LabelCardSet(&TabSheet3, 150, 28, 100, 13, ""),
      LabelCardUsed(&TabSheet3, 150, 46, 100, 13, ""),
      LabelCardLeft(&TabSheet3, 150, 64, 100, 13, ""),
      LabelCardPerDay(&TabSheet3, 150, 82, 100, 13, ""),
      LabelCardPace(&TabSheet3, 8, 104, 200, 13, ""),
      Label11(&TabSheet3, 8, 130, 120, 13, "Прежние карточки"),
      ListViewCards(&TabSheet3, 8, 148, kCardsWidth, 132),
      Button1(this, 423, 328, 89, 25, "Закрыть"),
      Button2(this, 326, 328, 89, 25, "Экспорт…") {
    PageControl1.TabOrder = 0;
    ComboBox2.TabOrder = 0;
    ListViewMonths.TabOrder = 0;
    ComboBox1.TabOrder = 1;
    ListViewDays.TabOrder = 2;
    ListViewCards.TabOrder = 0;
    Button2.TabOrder = 1;
    Button1.TabOrder = 2;
    Button1.Cancel = true;
    Timer1.SetEnabled(false);

    PaintBox1.SetAccessibleName("Время в Интернете за последние " + std::to_string(kChartDays) +
                                " дней");
    ComboBox2.SetItems({"Время", "Деньги"});
    ComboBox2.SetItemIndex(0);
    Label12.SetVisible(false);
    ComboBox2.SetVisible(false);
    ListViewMonths.SetColumns(MonthColumns(false));
    ListViewDays.SetColumns(DayColumns(false));
    ListViewCards.SetColumns({{"Установлена", 120},
                              {"Всего", 90, TAlignment::taRightJustify},
                              {"Использовано", 100, TAlignment::taRightJustify},
                              {"Хватило на", 120, TAlignment::taRightJustify}});
    chart_.steps = TimeAxisSteps();
    chart_.axisText = TimeAxisText;

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    Button1.OnClick = [this](TObject* s) { Button1Click(s); };
    Button2.OnClick = [this](TObject* s) { Button2Click(s); };
    Timer1.OnTimer = [this](TObject* s) { Timer1Timer(s); };
    ListViewMonths.OnSelectItem = [this](TObject* s) { ListViewMonthsSelectItem(s); };
    // Measured once on screen and at each longer text: the tables get the room they need.
    for (TListView* list : {&ListViewMonths, &ListViewDays, &ListViewCards})
        list->OnColumnWidths = [this](TObject*) { ArrangeTables(); };
    ComboBox1.OnChange = [this](TObject* s) { ComboBox1Change(s); };
    ComboBox2.OnChange = [this](TObject* s) { ComboBox2Change(s); };
    PaintBox1.OnPaint = [this](TObject* s, TCanvas& c) { PaintBox1Paint(s, c); };
}

void TfrmStats::FormShow(TObject*) {
    Timer1.SetEnabled(true);
    ReadJournal();
    ShowReport();
}

void TfrmStats::FormClose(TObject*, TCloseAction&) {
    Timer1.SetEnabled(false);
}

void TfrmStats::Button1Click(TObject*) {
    Timer1.SetEnabled(false);
    Hide();
}

void TfrmStats::Button2Click(TObject*) {
    if (!report_)
        return;
    const bool monthShown = PageControl1.ActivePage() == &TabSheet2 && chosenMonth_;
    SaveJournalExport(*this, *report_,
                      monthShown ? ExportRange::Month(*chosenMonth_) : ExportRange{});
}

// Once a second while shown: the journal is read again only when it has grown; otherwise the
// counters move the last part of the report on.
void TfrmStats::Timer1Timer(TObject*) {
    if (!Visible()) {
        Timer1.SetEnabled(false);
        return;
    }
    if (!report_ || Meter->Journal.Revision() != revision_)
        ReadJournal();
    else
        report_->Update(Meter->Counters());
    ShowReport();
}

// A journal that cannot be read leaves an empty report behind its error, so that the window shows
// the counters and the error comes once, not with every tick; it is read again when it grows.
void TfrmStats::ReadJournal() {
    revision_ = Meter->Journal.Revision();
    report_.emplace(std::vector<Mark>{}, Meter->Counters());
    report_.emplace(Meter->Journal.Read().marks, Meter->Counters(),
                    [](std::int64_t utc) { return PlatformSession().OffsetMinutesAt(utc); });
}

// Read at each refresh, so that a tariff or a currency saved while the window is open shows at
// once. A stored value that cannot be used counts as missing here; the tariff dialog tells about
// it.
void TfrmStats::ReadCosts() {
    const BillingSettings settings = LoadBillingSettings();
    currency_ = settings.currency;
    format_ = {PlatformSession().DecimalSeparator(), "\u00A0"};
    costs_ = CostsOfJournal(*report_, settings.tariff);
}

bool TfrmStats::ChartsMoney() const {
    return costs_ && ComboBox2.ItemIndex() == kChartMoney;
}

std::string TfrmStats::Money(Kopecks amount) const {
    return MoneyText(amount, currency_, format_);
}

void TfrmStats::ShowReport() {
    ReadCosts();
    const LocalMoment now = PlatformSession().Now();
    const LocalDate today = LocalDateOf(now);
    ShowColumns();
    ShowTotals(today);
    ShowChart(today);
    ShowMonths(today);
    ShowDays();
    ShowCards(now);
    ArrangeTables();
}

// The tables stand side by side as wide as their columns, and the window grows to hold them
// whole (a longer currency, a month of many days); it never gets narrower than at design.
void TfrmStats::ArrangeTables() {
    const int months = std::max(kMonthsWidth, ListViewMonths.FittingWidth());
    const int days = std::max(kDaysWidth, ListViewDays.FittingWidth());
    const int cards = std::max(kCardsWidth, ListViewCards.FittingWidth());
    const int daysLeft = kMargin + months + kMargin;
    const int growth =
        std::max({0, daysLeft + days - kDesignContentRight, kMargin + cards - kDesignContentRight});

    ListViewMonths.SetBounds(kMargin, ListViewMonths.Top(), months, ListViewMonths.Height());
    const int daysShift = daysLeft - ListViewDays.Left();
    Label6.SetBounds(daysLeft, Label6.Top(), Label6.Width(), Label6.Height());
    ComboBox1.SetBounds(ComboBox1.Left() + daysShift, ComboBox1.Top(),
                        kDesignContentRight + growth - ComboBox1.Left() - daysShift,
                        ComboBox1.Height());
    ListViewDays.SetBounds(daysLeft, ListViewDays.Top(), kDesignContentRight + growth - daysLeft,
                           ListViewDays.Height());
    ListViewCards.SetBounds(kMargin, ListViewCards.Top(), kCardsWidth + growth,
                            ListViewCards.Height());
    PaintBox1.SetBounds(kMargin, PaintBox1.Top(), kCardsWidth + growth, PaintBox1.Height());
    const int shift = growth - (PageControl1.Width() - (kDesignClientWidth - 2 * kMargin));
    for (TControl* control :
         std::initializer_list<TControl*>{&Label12, &ComboBox2, &Button1, &Button2})
        control->SetBounds(control->Left() + shift, control->Top(), control->Width(),
                           control->Height());
    PageControl1.SetBounds(PageControl1.Left(), PageControl1.Top(),
                           kDesignClientWidth - 2 * kMargin + growth, PageControl1.Height());
    const int width = kDesignClientWidth + growth + PlatformWindows().FrameSize(*this).x;
    // A window grown past the screen's right edge moves back onto the screen.
    const int left = std::max(0, std::min(Left(), PlatformWindows().DesktopSize().x - width));
    SetBounds(left, Top(), width, Height());
}

void TfrmStats::ShowColumns() {
    const bool costs = costs_.has_value();
    Label12.SetVisible(costs);
    ComboBox2.SetVisible(costs);
    if (ListViewDays.Columns().size() == DayColumns(costs).size())
        return;
    ListViewMonths.SetColumns(MonthColumns(costs));
    ListViewDays.SetColumns(DayColumns(costs));
}

void TfrmStats::ShowTotals(const LocalDate& today) {
    const UsageTotals totals = report_->Totals(today);
    LabelToday.SetCaption(DurationText(totals.today.Total()));
    LabelWeek.SetCaption(DurationText(totals.week.Total()));
    LabelMonth.SetCaption(DurationText(totals.month.Total()));
    LabelAll.SetCaption(DurationText(totals.all.Total()));
    const auto begins = report_->Begins();
    LabelBegins.SetCaption(begins ? "Журнал ведется с " + DateText(*begins)
                                  : "Журнал пока пуст: время появится здесь, когда компьютер "
                                    "выйдет в Интернет.");
}

void TfrmStats::ShowChart(const LocalDate& today) {
    const auto days = report_->DaysFrom(AddDays(today, 1 - kChartDays), today);
    const bool money = ChartsMoney();
    std::vector<ChartBar> bars;
    std::vector<DayCost> costs;
    bars.reserve(days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        const bool labelled = (days.size() - 1 - i) % kLabelEveryDays == 0;
        std::int64_t value = days[i].usage.Total();
        if (money) {
            value = costs_->Day(days[i].date);
            costs.push_back({days[i].date, value});
        }
        bars.push_back({labelled ? std::to_string(days[i].date.day) : std::string(), value,
                        days[i].date == today});
    }
    std::string summary =
        money ? CostChartSummary(costs, today, currency_, format_) : ChartSummary(days, today);
    if (bars == chart_.bars && summary == PaintBox1.AccessibleDescription())
        return;
    chart_.bars = std::move(bars);
    if (money) {
        chart_.steps = MoneyAxisSteps();
        chart_.axisText = [currency = currency_, format = format_](std::int64_t amount) {
            return MoneyAxisText(amount, currency, format);
        };
    } else {
        chart_.steps = TimeAxisSteps();
        chart_.axisText = TimeAxisText;
    }
    PaintBox1.SetAccessibleName((money ? "Стоимость Интернета" : "Время в Интернете") +
                                std::string(" за последние ") + std::to_string(kChartDays) +
                                " дней");
    PaintBox1.SetAccessibleDescription(summary);
    PaintBox1.Invalidate();
}

void TfrmStats::ShowMonths(const LocalDate& today) {
    std::vector<MonthUsage> months = report_->Months();
    if (months.empty() || YearMonth{months.back().year, months.back().month} < MonthOf(today))
        months.push_back({today.year, today.month, {}});
    std::reverse(months.begin(), months.end());  // the latest first

    months_.clear();
    std::vector<TListItem> rows;
    std::vector<std::string> names;
    for (const MonthUsage& month : months) {
        months_.push_back({month.year, month.month});
        names.push_back(MonthText(month.year, month.month));
        std::vector<std::string> cells{names.back(), DurationText(month.usage.Total())};
        if (costs_) {
            // Card time costs nothing here: a month of it alone has no cost to show.
            cells.push_back(
                month.usage.perSecond > 0 ? Money(costs_->Month(month.year, month.month)) : "—");
        }
        rows.push_back({std::move(cells), Key(months_.back())});
    }
    if (rows != ListViewMonths.Items())
        ListViewMonths.SetItems(std::move(rows));
    if (names != ComboBox1.Items())
        ComboBox1.SetItems(std::move(names));
    if (!chosenMonth_ || std::find(months_.begin(), months_.end(), *chosenMonth_) == months_.end())
        chosenMonth_ = MonthOf(today);
    const auto index = static_cast<int>(std::find(months_.begin(), months_.end(), *chosenMonth_) -
                                        months_.begin());
    if (ListViewMonths.ItemIndex() != index)
        ListViewMonths.SetItemIndex(index);
    if (ComboBox1.ItemIndex() != index)
        ComboBox1.SetItemIndex(index);
}

void TfrmStats::ShowDays() {
    const YearMonth month = *chosenMonth_;
    const LocalDate first{month.year, month.month, 1};
    const LocalDate last{month.year, month.month, DaysInMonth(month.year, month.month)};
    std::vector<TListItem> rows;
    std::int64_t total = 0;
    for (const DayUsage& day : report_->DaysFrom(first, last)) {
        if (day.usage.Total() == 0)
            continue;
        total += day.usage.Total();
        std::vector<std::string> cells{DateText(day.date), WeekdayText(day.date),
                                       DurationText(day.usage.Total())};
        if (costs_)
            cells.push_back(day.usage.perSecond > 0 ? Money(costs_->Day(day.date)) : "—");
        rows.push_back({std::move(cells), DateText(day.date)});
    }
    if (rows != ListViewDays.Items())
        ListViewDays.SetItems(std::move(rows));
    std::string caption = "Итого за месяц: " + DurationText(total);
    if (costs_)
        caption += " — " + Money(costs_->Month(month.year, month.month));
    LabelMonthTotal.SetCaption(caption);
}

void TfrmStats::ShowCards(const LocalMoment& now) {
    std::vector<CardLife> cards = report_->Cards();
    const CounterState counters = Meter->Counters();
    const bool cardMode = counters.card;
    for (TLabel* label : {&Label7, &Label8, &Label9, &Label10, &LabelCardSet, &LabelCardUsed,
                          &LabelCardLeft, &LabelCardPerDay, &LabelCardPace})
        label->SetVisible(cardMode);
    if (cardMode) {
        const bool known = !cards.empty() && !cards.back().replaced;
        LabelCard.SetCaption("Текущая карточка");
        LabelCardSet.SetCaption(known && cards.back().set ? MomentText(*cards.back().set)
                                                          : "до начала журнала");
        LabelCardUsed.SetCaption(DurationText(counters.cardNowTime) + " из " +
                                 DurationText(counters.cardAllTime));
        LabelCardLeft.SetCaption(DurationText(counters.cardAllTime - counters.cardNowTime));
        const auto pace = report_->CurrentCardPace(now);
        LabelCardPerDay.SetCaption(pace ? PerDayText(*pace) : "нет данных");
        LabelCardPace.SetCaption(pace ? PaceText(*pace) : "");
        if (known)
            cards.pop_back();
    } else {
        LabelCard.SetCaption("Сейчас время считается посекундно, без карточки.");
    }

    std::vector<TListItem> rows;
    for (std::size_t i = cards.size(); i-- > 0;) {
        const CardLife& card = cards[i];
        const auto lasted = card.LastedSeconds();
        rows.push_back(
            {{card.set ? MomentText(*card.set) : "до начала журнала", DurationText(card.total),
              DurationText(card.used), lasted ? DurationText(*lasted) : "—"},
             std::to_string(i)});
    }
    if (rows != ListViewCards.Items())
        ListViewCards.SetItems(std::move(rows));
}

void TfrmStats::ChooseMonth(const YearMonth& month) {
    chosenMonth_ = month;
    const LocalDate today = LocalDateOf(PlatformSession().Now());
    ShowMonths(today);
    ShowDays();
    ArrangeTables();
}

void TfrmStats::ListViewMonthsSelectItem(TObject*) {
    const int index = ListViewMonths.ItemIndex();
    if (index >= 0 && index < static_cast<int>(months_.size()))
        ChooseMonth(months_[static_cast<std::size_t>(index)]);
}

void TfrmStats::ComboBox1Change(TObject*) {
    const int index = ComboBox1.ItemIndex();
    if (index >= 0 && index < static_cast<int>(months_.size()))
        ChooseMonth(months_[static_cast<std::size_t>(index)]);
}

void TfrmStats::ComboBox2Change(TObject*) {
    ShowChart(LocalDateOf(PlatformSession().Now()));
}

void TfrmStats::PaintBox1Paint(TObject*, TCanvas& canvas) {
    PaintBarChart(canvas, {0, 0, PaintBox1.Width(), PaintBox1.Height()}, chart_);
}
