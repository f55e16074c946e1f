// The forms on screen: every widget where its control says, texts that fit, and the tab order
// that the keyboard really follows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

#include "core/JournalStore.h"
#include "core/TariffStore.h"
#include "core/TariffText.h"
#include "tests/qt/QtTestSupport.h"

namespace {

bool SizesToText(const TControl& control) {
    return control.Kind() == ControlKind::Label && !control.WordWrap;
}

// Checks one control's widget, then its children's. Only a placed control is checked to lie in
// its parent: a tab widget sizes a page when it shows it, so a window that grew has its hidden
// pages at their old size until then.
void ExpectMirrored(const TControl& control, const QWidget& parent, bool placed = true) {
    SCOPED_TRACE("control \"" + control.Caption() + "\" at " + std::to_string(control.Left()) +
                 "," + std::to_string(control.Top()));
    const QWidget& widget = WidgetFor(control);
    // A page is placed by its tab widget; what it holds is placed in it.
    if (control.Kind() == ControlKind::TabSheet) {
        for (const TControl* child : static_cast<const TWinControl&>(control).Controls())
            ExpectMirrored(*child, widget, placed && widget.isVisible());
        return;
    }
    EXPECT_EQ(widget.parentWidget(), &parent);
    EXPECT_EQ(widget.isVisibleTo(&parent), control.Visible());
    const QRect bounds = widget.geometry();
    EXPECT_EQ(bounds.x(), control.Left());
    EXPECT_EQ(bounds.y(), control.Top());
    EXPECT_EQ(bounds.height(), control.Height());
    const QFontMetrics metrics(widget.font());
    const QString text = QString::fromStdString(control.Caption());
    if (SizesToText(control)) {
        EXPECT_GE(bounds.width(), metrics.horizontalAdvance(text)) << "the text is cut off";
    } else {
        EXPECT_EQ(bounds.width(), control.Width());
    }
    // A button's, check box's or radio button's caption is not cut off either.
    if (control.Kind() == ControlKind::CheckBox || control.Kind() == ControlKind::RadioButton) {
        EXPECT_LE(widget.sizeHint().width(), bounds.width()) << "the caption is cut off";
    }
    // A time field shows its longest time whole, in the locale's format.
    if (control.Kind() == ControlKind::DateTimePicker) {
        EXPECT_LE(widget.sizeHint().width(), bounds.width()) << "the time is cut off";
    }
    if (control.Kind() == ControlKind::Button) {
        const int margin = widget.style()->pixelMetric(QStyle::PM_ButtonMargin);
        EXPECT_LE(metrics.horizontalAdvance(text) + 2 * margin, bounds.width())
            << "the caption is cut off";
    }
    if (control.Kind() == ControlKind::Label && control.WordWrap) {
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, bounds.width(), 10'000), Qt::TextWordWrap, text);
        EXPECT_LE(wrapped.height(), bounds.height()) << "the wrapped text has too many lines";
    }
    // Whatever is shown lies inside its parent, so nothing is clipped by the window's edge.
    if (control.Visible() && placed) {
        EXPECT_TRUE(parent.rect().contains(bounds)) << "outside its parent";
    }
    if (const auto* win = dynamic_cast<const TWinControl*>(&control)) {
        for (const TControl* child : win->Controls())
            ExpectMirrored(*child, widget, placed);
    }
}

void ExpectFormMirrored(TForm& form) {
    SCOPED_TRACE("form " + form.ClassName());
    // A window that grew has its tab widget lay out the pages at the next turn of the loop, as
    // on screen.
    QApplication::processEvents();
    const QWidget& window = WidgetFor(form);
    ASSERT_TRUE(window.isVisible());
    const TPoint frame = PlatformWindows().FrameSize(form);
    EXPECT_EQ(window.size(), QSize(form.Width() - frame.x, form.Height() - frame.y));
    EXPECT_EQ(window.windowTitle().toStdString(), form.Caption());
    for (const TControl* child : form.Controls())
        ExpectMirrored(*child, window);
}

class FormLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetForms(); }
    void TearDown() override { ResetForms(); }
};

TEST_F(FormLayoutTest, TheMainWindowMirrorsBothLayouts) {
    formMain->Show();
    for (const bool card : {false, true, false}) {
        SCOPED_TRACE(card ? "card layout" : "per-second layout");
        formMain->InternetType(card);
        ExpectFormMirrored(*formMain);
    }
}

TEST_F(FormLayoutTest, TheSettingsDialogMirrorsBothPanels) {
    frmSetings->Show();
    for (TRadioButton* mode : {&frmSetings->RadioButton2, &frmSetings->RadioButton1}) {
        SCOPED_TRACE(mode->Caption());
        mode->SetChecked(true);
        ExpectFormMirrored(*frmSetings);
    }
}

// The statistics' button with the real texts: in neither layout does it cover a control or the
// card's notice, shown in its full length.
TEST_F(FormLayoutTest, TheStatisticsButtonCoversNoControlOfTheMainWindow) {
    formMain->Show();
    for (const bool card : {false, true}) {
        SCOPED_TRACE(card ? "card layout" : "per-second layout");
        formMain->InternetType(card);
        formMain->Label9.Show();
        const QRect button = WidgetFor(formMain->Button5).geometry();
        for (const TControl* control : formMain->Controls()) {
            if (control == &formMain->Button5 || !control->Visible())
                continue;
            const QWidget& widget = WidgetFor(*control);
            const QRect text = widget.geometry().united(
                QRect(widget.pos(),
                      QFontMetrics(widget.font())
                          .boundingRect(widget.geometry(), control->WordWrap ? Qt::TextWordWrap : 0,
                                        QString::fromStdString(control->Caption()))
                          .size()));
            EXPECT_FALSE(button.intersects(text)) << control->Caption();
        }
    }
    formMain->InternetType(false);
}

TEST_F(FormLayoutTest, TheStatisticsWindowMirrorsEachPage) {
    frmStats->Show();
    for (int page = 0; page < frmStats->PageControl1.PageCount(); ++page) {
        SCOPED_TRACE(page);
        frmStats->PageControl1.SetActivePageIndex(page);
        ExpectFormMirrored(*frmStats);
    }
}

// With a tariff the chart's choice shows on the overview and the tables gain their cost columns.
TEST_F(FormLayoutTest, TheStatisticsWindowWithATariffMirrorsEachPage) {
    StoreTariff(ParseTariffText("price 1234.56").value);
    frmStats->Show();
    ASSERT_TRUE(frmStats->ComboBox2.Visible());
    frmStats->ComboBox2.UserSelect(1);
    for (int page = 0; page < frmStats->PageControl1.PageCount(); ++page) {
        SCOPED_TRACE(page);
        frmStats->PageControl1.SetActivePageIndex(page);
        ExpectFormMirrored(*frmStats);
    }
    // The columns added after the widgets were made are the tree's too.
    const auto* days = qobject_cast<const QTreeWidget*>(&WidgetFor(frmStats->ListViewDays));
    ASSERT_NE(days, nullptr);
    ASSERT_EQ(days->columnCount(), 4);
    EXPECT_EQ(days->headerItem()->text(3).toStdString(), "Стоимость");
    frmStats->ComboBox2.UserSelect(0);
    StoreTariff(std::nullopt);
}

// Every column of the statistics' tables shows its header and its texts whole, the costs in the
// longest currency too, and no table needs a sideways scroll bar.
TEST_F(FormLayoutTest, TheStatisticsTablesShowEveryTextWholeWithTheLongestCurrency) {
    {
        TRegistry store;
        OpenJournalKey(store);
        store.WriteString("2020-09", "S 02 08:00:00 +0300 s 0\nS 20 08:00:00 +0300 s 150000\n");
    }
    const TDateTime counter = formMain->Meter.FInetTime;
    formMain->Meter.FInetTime = 160'000 / 86'400.0;
    StoreTariff(ParseTariffText("price 99999.99").value);
    StoreCurrency("Белорусский руб.");
    frmStats->Show();
    frmStats->ListViewMonths.UserSelectItem(1);  // September 2020
    for (const TListView* list :
         {&frmStats->ListViewMonths, &frmStats->ListViewDays, &frmStats->ListViewCards}) {
        const auto* tree = qobject_cast<const QTreeWidget*>(&WidgetFor(*list));
        ASSERT_NE(tree, nullptr);
        frmStats->PageControl1.SetActivePageIndex(list == &frmStats->ListViewCards ? 2 : 1);
        QApplication::processEvents();
        SCOPED_TRACE(tree->headerItem()->text(0).toStdString());
        const QAbstractItemView* view = tree;
        for (int column = 0; column < tree->columnCount(); ++column) {
            EXPECT_LE(tree->header()->sectionSizeHint(column), tree->columnWidth(column)) << column;
            EXPECT_LE(view->sizeHintForColumn(column), tree->columnWidth(column)) << column;
        }
        EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0);
    }
    ExpectFormMirrored(*frmStats);
    StoreTariff(std::nullopt);
    formMain->Meter.FInetTime = counter;
    TRegistry store;
    OpenJournalKey(store);
    store.DeleteValue("2020-09");
}

// The card's price with the costs it tells, at sums of thousands, fits under the warning.
TEST_F(FormLayoutTest, TheCardsPriceAndItsCostsFitTheSettingsDialog) {
    frmSetings->Show();
    frmSetings->RadioButton2.SetChecked(true);
    frmSetings->DateTimePicker2.UserSetSecondsOfDay(3600);
    frmSetings->DateTimePicker3.UserSetSecondsOfDay(0);
    frmSetings->Edit1.UserSetText("99 999,99");
    ASSERT_NE(frmSetings->Label7.Caption(), "");
    ExpectFormMirrored(*frmSetings);
}

TEST_F(FormLayoutTest, TheTariffDialogMirrorsBothPagesWithTheComparisonsTexts) {
    frmTariff->Show();
    frmTariff->CompareFields.Price.UserSetText("1 234,56");
    frmTariff->CompareButton.UserClick();
    ASSERT_NE(frmTariff->OtherResult.Caption(), "");
    // The pages stand in the tab widget's own stack: each page's controls are checked in it.
    const QWidget& window = WidgetFor(*frmTariff);
    for (const TControl* button : {&frmTariff->OkButton, &frmTariff->CancelButton})
        ExpectMirrored(*button, window);
    EXPECT_TRUE(window.rect().contains(WidgetFor(frmTariff->PageControl1).geometry()));
    for (TTabSheet* page : {&frmTariff->TariffPage, &frmTariff->ComparePage}) {
        SCOPED_TRACE(page->Caption());
        frmTariff->PageControl1.SetActivePage(page);
        const QWidget& shown = WidgetFor(*page);
        ASSERT_TRUE(shown.isVisible());
        for (const TControl* child : page->Controls())
            ExpectMirrored(*child, shown);
    }
}

TEST_F(FormLayoutTest, TheAboutDialogMirrorsItsControls) {
    frmAbout->Show();
    ExpectFormMirrored(*frmAbout);
}

TEST_F(FormLayoutTest, TheAutostartCheckBoxNamesTheLogin) {
    formMain->Show();
    EXPECT_EQ(formMain->CheckBox1.Caption(), "Запускать при входе в систему");
    EXPECT_EQ(qobject_cast<QAbstractButton*>(&WidgetFor(formMain->CheckBox1))->text().toStdString(),
              formMain->CheckBox1.Caption());
}

TEST_F(FormLayoutTest, ACounterTextLongerThanAtDesignWidensItsLabel) {
    formMain->Show();
    const int before = WidgetFor(formMain->Label1).width();
    formMain->Label1.SetCaption(formMain->Label1.Caption() + " 1234:56:78");
    EXPECT_GT(WidgetFor(formMain->Label1).width(), before);
    ExpectFormMirrored(*formMain);
}

// A hidden form's labels are placed and sized to their texts when the form is shown.
TEST_F(FormLayoutTest, ALabelChangedWhileHiddenFitsItsTextWhenShown) {
    ASSERT_FALSE(formMain->Visible());
    formMain->Label1.SetCaption(formMain->Label1.Caption() + " 1234:56:78");
    formMain->Show();
    ExpectFormMirrored(*formMain);
}

// The control that has the keyboard, as Qt and as the form see it.
TWinControl* Focused(TForm& form) {
    QWidget* focus = QApplication::focusWidget();
    TControl* control = ControlOf(focus);
    EXPECT_EQ(control, form.ActiveControl) << "the form and the window disagree on the focus";
    return dynamic_cast<TWinControl*>(control);
}

struct TabCase {
    const char* name;
    std::function<TForm&()> show;
    std::function<std::vector<TWinControl*>()> order;
};

void PrintTo(const TabCase& c, std::ostream* out) {
    *out << c.name;
}

class TabOrderTest : public FormLayoutTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabOrderTest, TabAndShiftTabVisitTheStopsInOrder) {
    TForm& form = GetParam().show();
    ASSERT_TRUE(ShowActive(form));
    const std::vector<TWinControl*> order = GetParam().order();
    ASSERT_EQ(Focused(form), order.front());
    for (std::size_t step = 1; step <= order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(Focused(form), order[step % order.size()]) << "after Tab " << step;
    }
    for (std::size_t step = 1; step <= order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(Focused(form), order[(order.size() - step) % order.size()])
            << "after Shift+Tab " << step;
    }
}

// The dialog reads the stored mode when it is shown; the mode under test is chosen after that.
TForm& ShowSettings(TRadioButton& mode) {
    frmSetings->Show();
    mode.SetChecked(true);
    mode.SetFocus();
    return *frmSetings;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, TabOrderTest,
    ::testing::Values(
        TabCase{"MainWindow",
                []() -> TForm& {
                    formMain->Show();
                    return *formMain;
                },
                [] {
                    auto& f = *formMain;
                    return std::vector<TWinControl*>{&f.Button1,   &f.Button2, &f.Button3,
                                                     &f.CheckBox1, &f.Button4, &f.Button5};
                }},
        TabCase{"SettingsPerSecond",
                []() -> TForm& { return ShowSettings(frmSetings->RadioButton1); },
                [] {
                    auto& f = *frmSetings;
                    return std::vector<TWinControl*>{&f.RadioButton1,    &f.Button1,  &f.Button2,
                                                     &f.DateTimePicker1, &f.InetDays, &f.Button3};
                }},
        // The radio group is one stop, entered at its checked button.
        TabCase{"SettingsCard", []() -> TForm& { return ShowSettings(frmSetings->RadioButton2); },
                [] {
                    auto& f = *frmSetings;
                    return std::vector<TWinControl*>{
                        &f.RadioButton2,    &f.Button1,     &f.Button2,     &f.DateTimePicker2,
                        &f.DateTimePicker3, &f.CardAllDays, &f.CardNowDays, &f.CheckBox1,
                        &f.DateTimePicker4, &f.Edit1,       &f.Button3};
                }},
        // The tabs are a stop of their own; the shown page's fields follow them.
        TabCase{"Tariff",
                []() -> TForm& {
                    frmTariff->Show();
                    return *frmTariff;
                },
                [] {
                    auto& f = *frmTariff;
                    auto& t = f.TariffFields;
                    return std::vector<TWinControl*>{
                        &t.Price,    &t.Step,         &t.Fee,         &t.Minimum, &t.Zones,
                        &t.ZoneDays, &t.ZoneHours,    &t.ZonePrice,   &t.AddZone, &f.Currency,
                        &f.OkButton, &f.CancelButton, &f.PageControl1};
                }},
        TabCase{"About",
                []() -> TForm& {
                    frmAbout->Show();
                    return *frmAbout;
                },
                [] { return std::vector<TWinControl*>{&frmAbout->Button1}; }}),
    [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

}  // namespace
