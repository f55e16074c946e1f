// The user's input through the widgets: radio buttons, the time fields and the form's keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

#include "tests/qt/QtTestSupport.h"

namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetForms(); }
    void TearDown() override { ResetForms(); }
};

bool Shown(const QWidget& widget) {
    return widget.isVisible();
}

bool WidgetChecked(const TControl& control) {
    return qobject_cast<QAbstractButton*>(&WidgetFor(control))->isChecked();
}

TEST_F(InputTest, ClickingARadioButtonChecksOnlyItAndSwitchesThePanel) {
    auto& f = *frmSetings;
    f.Show();
    f.RadioButton1.SetChecked(true);
    QTest::mouseClick(&WidgetFor(f.RadioButton2), Qt::LeftButton);
    EXPECT_TRUE(f.RadioButton2.Checked());
    EXPECT_FALSE(f.RadioButton1.Checked());
    EXPECT_TRUE(WidgetChecked(f.RadioButton2));
    EXPECT_FALSE(WidgetChecked(f.RadioButton1));
    EXPECT_TRUE(Shown(WidgetFor(f.Panel2)));
    EXPECT_FALSE(Shown(WidgetFor(f.Panel1)));

    // A checked radio button stays checked when clicked again, on screen too.
    QTest::mouseClick(&WidgetFor(f.RadioButton2), Qt::LeftButton);
    EXPECT_TRUE(f.RadioButton2.Checked());
    EXPECT_TRUE(WidgetChecked(f.RadioButton2));

    QTest::mouseClick(&WidgetFor(f.RadioButton1), Qt::LeftButton);
    EXPECT_TRUE(f.RadioButton1.Checked());
    EXPECT_FALSE(WidgetChecked(f.RadioButton2));
    EXPECT_TRUE(Shown(WidgetFor(f.Panel1)));
    EXPECT_FALSE(Shown(WidgetFor(f.Panel2)));
}

// A screen reader hears each field by the name of its label, not as a bare "spin button".
TEST_F(InputTest, TheSettingsFieldsCarryTheNamesOfTheirLabels) {
    auto& f = *frmSetings;
    const std::pair<const TWinControl*, const char*> fields[] = {
        {&f.DateTimePicker1, "Прошло, время"},
        {&f.DateTimePicker2, "Всего, время"},
        {&f.DateTimePicker4, "Предупреждать, когда останется"},
        {&f.Edit1, "Цена карточки"},
        {&f.CardAllDays, "Всего, дней"},
        {&f.InetDays, "Прошло, дней"}};
    for (const auto& [field, name] : fields)
        EXPECT_EQ(WidgetFor(*field).accessibleName(), QString::fromUtf8(name)) << name;
}

QTimeEdit& EditOf(const TDateTimePicker& picker) {
    return *qobject_cast<QTimeEdit*>(&WidgetFor(picker));
}

TEST_F(InputTest, ATimeFieldShowsAndTakesWholeSecondsOfTheDay) {
    frmSetings->Show();
    TDateTimePicker& picker = frmSetings->DateTimePicker1;
    QTimeEdit& edit = EditOf(picker);
    for (const int seconds : {0, 1, 59, 60, 3599, 3600, 45'296, 86'399}) {
        SCOPED_TRACE(seconds);
        // From the program to the field, a fraction of a second and whole days dropped.
        picker.SetTime(3 + (seconds + 0.4) / 86'400.0);
        EXPECT_EQ(edit.time(), QTime::fromMSecsSinceStartOfDay(seconds * 1000));
        // From the field to the program.
        picker.SetTime(0.5);
        edit.setTime(QTime::fromMSecsSinceStartOfDay(seconds * 1000));
        EXPECT_EQ(picker.SecondsOfDay(), seconds);
    }
}

TEST_F(InputTest, ATimeFieldTakesTypedHoursMinutesAndSeconds) {
    frmSetings->Show();
    TDateTimePicker& picker = frmSetings->DateTimePicker1;
    picker.SetTime(0);
    QTimeEdit& edit = EditOf(picker);
    ASSERT_TRUE(ShowActive(*frmSetings));
    picker.SetFocus();
    const struct {
        QDateTimeEdit::Section section;
        const char* digits;
        int seconds;
    } typed[] = {
        {QDateTimeEdit::HourSection, "7", 7 * 3600},
        {QDateTimeEdit::MinuteSection, "42", 7 * 3600 + 42 * 60},
        {QDateTimeEdit::SecondSection, "9", 7 * 3600 + 42 * 60 + 9},
    };
    for (const auto& step : typed) {
        edit.setSelectedSection(step.section);
        QTest::keyClicks(&edit, step.digits);
        EXPECT_EQ(picker.SecondsOfDay(), step.seconds) << "after typing " << step.digits;
    }
}

TEST_F(InputTest, EscapePressesTheCancelButtonOnlyWithoutModifiers) {
    ASSERT_TRUE(ShowActive(*formMain));
    formMain->Button3.SetFocus();
    for (const Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape, held);
        EXPECT_TRUE(formMain->Visible());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(formMain->Visible());
    EXPECT_FALSE(Shown(WidgetFor(*formMain)));
}

TEST_F(InputTest, AltF4OnTheResetButtonHidesTheMainWindow) {
    ASSERT_TRUE(ShowActive(*formMain));
    ASSERT_EQ(ControlOf(QApplication::focusWidget()), &formMain->Button1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(formMain->Visible());
    EXPECT_FALSE(Application.Terminated());
}

// A window manager turns Alt+F4 into a close request, sent while Alt is still held.
TEST_F(InputTest, TheWindowManagersAltF4OnTheResetButtonHidesTheMainWindow) {
    ASSERT_TRUE(ShowActive(*formMain));
    formMain->Button1.SetFocus();
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_FALSE(WidgetFor(*formMain).close());
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
    EXPECT_FALSE(formMain->Visible());
    EXPECT_FALSE(Application.Terminated());
}

TEST_F(InputTest, EnterPressesTheFocusedButton) {
    ASSERT_TRUE(ShowActive(*formMain));
    formMain->Button3.SetFocus();
    bool aboutShown = false;
    WhenLoopRuns([&] {
        aboutShown = frmAbout->Visible() && Shown(WidgetFor(*frmAbout));
        frmAbout->Button1.UserClick();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(aboutShown);
    EXPECT_FALSE(frmAbout->Visible());
}

QColor TextColor(const TControl& control) {
    return WidgetFor(control).palette().color(QPalette::WindowText);
}

// The About dialog's links light up under the mouse.
TEST_F(InputTest, TheMouseOverALinkColoursIt) {
    ASSERT_TRUE(ShowActive(*frmAbout));
    QWidget& link = WidgetFor(frmAbout->Label3);
    EXPECT_EQ(TextColor(frmAbout->Label3), QColor(Qt::blue));
    EXPECT_TRUE(WidgetFor(frmAbout->Label3).font().underline());
    QTest::mouseMove(&link, link.rect().center());
    EXPECT_TRUE(WaitUntil([&] { return TextColor(frmAbout->Label3) == QColor(Qt::red); }));
    QTest::mouseMove(&WidgetFor(frmAbout->Button1), QPoint(2, 2));
    EXPECT_TRUE(WaitUntil([&] { return TextColor(frmAbout->Label3) == QColor(Qt::blue); }));
}

TEST_F(InputTest, TheWindowSystemsCloseRequestReachesTheForm) {
    frmAbout->Show();
    EXPECT_FALSE(WidgetFor(*frmAbout).close());  // the form decides: it hides itself
    EXPECT_FALSE(frmAbout->Visible());
    EXPECT_FALSE(Shown(WidgetFor(*frmAbout)));
}

}  // namespace
