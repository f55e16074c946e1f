// The combo box, the edit field and the date field on Qt, driven by keys as the user drives
// them, and the locale's date format and decimal separator.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/SessionApi.h"
#include "tests/qt/QtTestSupport.h"

namespace {

class InputControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        combo.TabOrder = 0;
        edit.TabOrder = 1;
        date.TabOrder = 2;
        cancel.TabOrder = 3;
        cancel.Cancel = true;
        cancel.OnClick = [this](TObject*) { cancelled = true; };
        combo.SetItems({"Январь", "Февраль", "Март"});
        ASSERT_TRUE(ShowActive(form));
    }
    void TearDown() override { form.Hide(); }

    QComboBox& Combo() { return *qobject_cast<QComboBox*>(&WidgetFor(combo)); }
    QLineEdit& Line() { return *qobject_cast<QLineEdit*>(&WidgetFor(edit)); }
    QDateEdit& DateEdit() { return *qobject_cast<QDateEdit*>(&WidgetFor(date)); }

    TForm form{"TInputControlsTest", "input", 0, 0, 400, 200, true, TPosition::poDesigned};
    TComboBox combo{&form, 10, 10, 150, 21};
    TEdit edit{&form, 10, 40, 150, 21};
    TDateTimePicker date{&form, 10, 70, 150, 21, TDateTimeKind::dtkDate};
    TButton cancel{&form, 10, 160, 75, 25, "Закрыть"};
    bool cancelled = false;
};

TEST_F(InputControlsTest, AComboBoxFollowsTheArrowKeysAndOpensWithF4OrAltDown) {
    combo.SetItemIndex(0);
    EXPECT_EQ(Combo().currentIndex(), 0);
    EXPECT_EQ(Combo().itemText(1).toStdString(), "Февраль");
    std::vector<int> changes;
    combo.OnChange = [&](TObject*) { changes.push_back(combo.ItemIndex()); };
    combo.SetFocus();
    QTest::keyClick(&Combo(), Qt::Key_Down);
    QTest::keyClick(&Combo(), Qt::Key_Down);
    QTest::keyClick(&Combo(), Qt::Key_Down);  // the last item already
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));

    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_F4, Qt::NoModifier}, std::pair{Qt::Key_Down, Qt::AltModifier}}) {
        QTest::keyClick(&Combo(), key, modifiers);
        ASSERT_TRUE(WaitUntil([&] { return Combo().view()->isVisible(); })) << key;
        // Escape closes the list; the dialog stays open.
        QTest::keyClick(Combo().view(), Qt::Key_Escape);
        EXPECT_TRUE(WaitUntil([&] { return !Combo().view()->isVisible(); }));
        EXPECT_FALSE(cancelled);
        EXPECT_TRUE(form.Visible());
    }
    EXPECT_EQ(combo.ItemIndex(), 2);

    // Moving through the open list chooses nothing yet; Enter chooses the item reached.
    combo.SetItemIndex(0);
    changes.clear();
    QTest::keyClick(&Combo(), Qt::Key_F4);
    ASSERT_TRUE(WaitUntil([&] { return Combo().view()->isVisible(); }));
    QTest::keyClick(Combo().view(), Qt::Key_Down);
    QTest::keyClick(Combo().view(), Qt::Key_Down);
    EXPECT_TRUE(changes.empty());
    QTest::keyClick(Combo().view(), Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] { return !Combo().view()->isVisible(); }));
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(InputControlsTest, AnEditFieldTakesTypingWithinItsLimitUnlessReadOnly) {
    std::vector<std::string> changes;
    edit.OnChange = [&](TObject*) { changes.push_back(edit.Text()); };
    edit.SetMaxLength(5);
    edit.SetText("9");
    EXPECT_EQ(Line().text().toStdString(), "9");
    edit.SetFocus();
    Line().end(false);
    QTest::keyClicks(&Line(), "9,501");
    EXPECT_EQ(edit.Text(), "99,50");
    EXPECT_EQ(changes, (std::vector<std::string>{"99", "99,", "99,5", "99,50"}));

    edit.SetReadOnly(true);
    QTest::keyClicks(&Line(), "1");
    QTest::keyClick(&Line(), Qt::Key_Backspace);
    EXPECT_EQ(edit.Text(), "99,50");
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(InputControlsTest, TabbingIntoAnEditFieldSelectsItsWholeTextAndAClickDoesNot) {
    edit.SetText("1234,56");
    combo.SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == &Line(); }));
    EXPECT_EQ(Line().selectedText().toStdString(), "1234,56");
    QTest::keyClicks(&Line(), "7");
    EXPECT_EQ(edit.Text(), "7");

    combo.SetFocus();
    QTest::mouseClick(&Line(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 10));
    EXPECT_FALSE(Line().hasSelectedText());
}

TEST(EditAlignment, ANumberFieldStandsToTheRight) {
    TForm form{"TEditAlignment", "edit", 0, 0, 200, 100, true, TPosition::poDesigned};
    TEdit number(&form, 10, 10, 100, 21);
    number.Alignment = TAlignment::taRightJustify;
    form.Handle();
    EXPECT_TRUE(qobject_cast<QLineEdit*>(&WidgetFor(number))->alignment() & Qt::AlignRight);
}

TEST_F(InputControlsTest, ADateFieldShowsTheProgramsDayAndTakesTypedDigits) {
    date.SetDate(46'086);  // 5 March 2026
    EXPECT_EQ(DateEdit().date(), QDate(2026, 3, 5));
    EXPECT_TRUE(DateEdit().calendarPopup());
    int changes = 0;
    date.OnChange = [&](TObject*) { ++changes; };
    date.SetFocus();
    DateEdit().setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(&DateEdit(), "17");
    EXPECT_EQ(date.DayNumber(), 46'098);
    EXPECT_GE(changes, 1);

    // The calendar opens from the keyboard, as the combo box's list does.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_F4, Qt::NoModifier}, std::pair{Qt::Key_Down, Qt::AltModifier}}) {
        QTest::keyClick(&DateEdit(), key, modifiers);
        QWidget* calendar = DateEdit().calendarWidget()->window();
        ASSERT_TRUE(WaitUntil([&] { return calendar->isVisible(); })) << key;
        calendar->hide();
    }
}

// The locales that this suite runs in: the default one, then Russian and American English.
const std::map<std::string, std::pair<std::string, std::string>> kLocaleTexts = {
    // locale: the short date of 5 March 2026, the decimal separator
    {"ru_RU", {"05.03.2026", ","}},
    {"en_US", {"3/5/2026", "."}},
};

TEST_F(InputControlsTest, TheLocaleGivesTheDateFormatWithTheFullYearAndTheDecimalSeparator) {
    const auto texts = kLocaleTexts.find(QLocale::system().name().toStdString());
    if (texts == kLocaleTexts.end())
        GTEST_SKIP() << "no expected texts for " << QLocale::system().name().toStdString();
    date.SetDate(46'086);
    EXPECT_EQ(DateEdit().text().toStdString(), texts->second.first);
    EXPECT_EQ(PlatformSession().DecimalSeparator(), texts->second.second);
}

}  // namespace
