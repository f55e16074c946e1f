// Message boxes, the save dialog, the popup menu and modal forms: what the user sees, the answer
// the program gets, and the timer that keeps ticking inside their loops.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "platform/Exceptions.h"
#include "platform/Timer.h"
#include "tests/qt/QtTestSupport.h"

namespace {

class DialogsTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetForms(); }
    void TearDown() override { ResetForms(); }
};

// The dialog of that kind that is on screen, or null.
template <class Dialog>
Dialog* OpenDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<Dialog*>(widget);
        if (dialog != nullptr && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QMessageBox* OpenMessageBox() {
    return OpenDialog<QMessageBox>();
}

struct BoxCase {
    const char* name;
    TMsgBoxKind kind;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton press;
    TMsgBoxAnswer answer;
};

void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

class MessageBoxTest : public DialogsTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxTest, ShowsTheCaptionTextIconAndButtonsAndReturnsTheButtonPressed) {
    const BoxCase& c = GetParam();
    formMain->Show();
    struct {
        bool found = false;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        bool formsDisabled = false;
    } seen;
    WhenLoopRuns([&] {
        ASSERT_TRUE(WaitUntil([] { return OpenMessageBox() != nullptr; }));
        QMessageBox* box = OpenMessageBox();
        seen = {true,
                box->windowTitle(),
                box->text(),
                box->icon(),
                box->standardButtons(),
                !WidgetFor(*formMain).isEnabled() && !WidgetFor(*frmAbout).isEnabled()};
        box->button(c.press)->click();
    });
    const TMsgBoxAnswer answer =
        PlatformWindows().MessageBox(nullptr, "Стереть счетчик?\nВсе данные", "Sekundar", c.kind);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.title.toStdString(), "Sekundar");
    EXPECT_EQ(seen.text.toStdString(), "Стереть счетчик?\nВсе данные");
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_TRUE(seen.formsDisabled) << "the forms stay usable behind the box";
    EXPECT_EQ(answer, c.answer);
    EXPECT_TRUE(WidgetFor(*formMain).isEnabled());
    EXPECT_EQ(OpenMessageBox(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxTest,
    ::testing::Values(BoxCase{"QuestionAnsweredYes", TMsgBoxKind::Question, QMessageBox::Question,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                              TMsgBoxAnswer::Yes},
                      BoxCase{"QuestionAnsweredNo", TMsgBoxKind::Question, QMessageBox::Question,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                              TMsgBoxAnswer::No},
                      BoxCase{"Error", TMsgBoxKind::Error, QMessageBox::Critical, QMessageBox::Ok,
                              QMessageBox::Ok, TMsgBoxAnswer::Ok}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST_F(DialogsTest, TheErrorReportOfAHandlerIsABoxCaptionedWithTheTitle) {
    QString text;
    WhenLoopRuns([&] {
        ASSERT_TRUE(WaitUntil([] { return OpenMessageBox() != nullptr; }));
        text = OpenMessageBox()->text();
        OpenMessageBox()->button(QMessageBox::Ok)->click();
    });
    Application.Dispatch([] { throw Exception("Failed to write Time"); });
    EXPECT_EQ(text.toStdString(), "Failed to write Time.");
}

QFileDialog* OpenFileDialog() {
    return OpenDialog<QFileDialog>();
}

TEST_F(DialogsTest, TheSaveDialogGivesTheChosenPathWithTheChosenTypesExtensionOrNothing) {
    formMain->Show();
    frmAbout->Show();
    const SaveDialogRequest request{
        "Экспорт журнала", "sekundar-2026-01.csv", {{"Таблица CSV", "csv"}, {"JSON", "json"}}};
    struct {
        QString title, name, folder;
        QStringList types;
        bool overFormMain = false, othersDisabled = false, asksBeforeReplacing = false;
    } seen;
    WhenLoopRuns([&] {
        ASSERT_TRUE(WaitUntil([] { return OpenFileDialog() != nullptr; }));
        QFileDialog* dialog = OpenFileDialog();
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(name, nullptr);
        ASSERT_NE(types, nullptr);
        seen = {dialog->windowTitle(),
                name->text(),
                dialog->directory().absolutePath(),
                dialog->nameFilters(),
                dialog->parentWidget() == &WidgetFor(*formMain),
                !WidgetFor(*frmAbout).isEnabled(),
                !dialog->testOption(QFileDialog::DontConfirmOverwrite)};
        // The user picks the second type and types a name without an extension.
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        name->setText("отчёт за январь");
        QTest::keyClick(name, Qt::Key_Return);
    });
    const auto choice = PlatformWindows().SaveDialog(formMain, request);
    EXPECT_EQ(seen.title.toStdString(), "Экспорт журнала");
    EXPECT_EQ(seen.name.toStdString(), "sekundar-2026-01.csv");
    EXPECT_EQ(seen.types.join('|').toStdString(), "Таблица CSV (*.csv)|JSON (*.json)");
    EXPECT_TRUE(seen.overFormMain);
    EXPECT_TRUE(seen.othersDisabled);
    EXPECT_TRUE(seen.asksBeforeReplacing);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path, (seen.folder + "/отчёт за январь.json").toStdString());
    EXPECT_EQ(choice->type, 1u);
    EXPECT_TRUE(WidgetFor(*frmAbout).isEnabled());

    WhenLoopRuns([] {
        ASSERT_TRUE(WaitUntil([] { return OpenFileDialog() != nullptr; }));
        OpenFileDialog()->reject();
    });
    EXPECT_FALSE(PlatformWindows().SaveDialog(nullptr, request).has_value());
    EXPECT_EQ(OpenFileDialog(), nullptr);
}

// The visible texts of a dialog's buttons and labels that hold a Latin letter.
QStringList EnglishTexts(const QWidget& dialog) {
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    QStringList english;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text().contains(latin))
            english.append(button->text());
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible() && label->text().contains(latin))
            english.append(label->text());
    }
    return english;
}

// What Qt draws with its own words speaks Russian in a Russian session.
TEST_F(DialogsTest, TheToolkitsOwnDialogTextsAreRussianInARussianSession) {
    if (QLocale::system().language() != QLocale::Russian)
        GTEST_SKIP() << "runs in the Russian locale's variant";
    formMain->Show();
    QStringList english{QStringLiteral("no dialog")};
    WhenLoopRuns([&] {
        ASSERT_TRUE(WaitUntil([] { return OpenFileDialog() != nullptr; }));
        english = EnglishTexts(*OpenFileDialog());
        OpenFileDialog()->reject();
    });
    PlatformWindows().SaveDialog(formMain, {"Экспорт журнала", "sekundar.csv", {{"CSV", "csv"}}});
    EXPECT_EQ(english.join('|').toStdString(), "");

    english = QStringList{QStringLiteral("no box")};
    WhenLoopRuns([&] {
        ASSERT_TRUE(WaitUntil([] { return OpenMessageBox() != nullptr; }));
        english = EnglishTexts(*OpenMessageBox());
        OpenMessageBox()->button(QMessageBox::No)->click();
    });
    PlatformWindows().MessageBox(nullptr, "Стереть счетчик?", "Sekundar", TMsgBoxKind::Question);
    EXPECT_EQ(english.join('|').toStdString(), "");
}

TEST_F(DialogsTest, ThePopupMenuReturnsTheChosenItemOrNone) {
    TMenuItem items[] = {TMenuItem("Открыть"), TMenuItem("Настойка"), TMenuItem("Обнулить"),
                         TMenuItem("О программе"), TMenuItem("Выход")};
    TPopupMenu popup;
    popup.Owner = formMain;
    for (TMenuItem& item : items)
        popup.Add(item);
    for (const int choice : {0, 2, 4, -1}) {
        SCOPED_TRACE(choice);
        QStringList shown;
        WhenLoopRuns([&] {
            ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (const QAction* action : menu->actions())
                shown << action->text();
            if (choice < 0) {
                QTest::keyClick(menu, Qt::Key_Escape);
                return;
            }
            menu->setActiveAction(menu->actions()[choice]);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        EXPECT_EQ(popup.Peer().Popup(100, 100), choice);
        EXPECT_EQ(shown.join('|').toStdString(), "Открыть|Настойка|Обнулить|О программе|Выход");
    }
}

// A fast timer that counts its ticks and, at the third, checks and ends what is open.
class CountingTimer {
  public:
    explicit CountingTimer(std::function<void()> atThird) : atThird_(std::move(atThird)) {
        timer_.SetInterval(20);
        timer_.OnTimer = [this](TObject*) {
            if (++ticks == 3)
                atThird_();
        };
    }
    ~CountingTimer() { timer_.SetEnabled(false); }
    int ticks = 0;

  private:
    std::function<void()> atThird_;
    TTimer timer_;
};

TEST_F(DialogsTest, ATimerKeepsFiringWhileAFormIsShownModally) {
    formMain->Show();
    bool mainDisabled = false;
    CountingTimer timer([&] {
        mainDisabled = !WidgetFor(*formMain).isEnabled();
        frmAbout->Button1.UserClick();
    });
    const int result = frmAbout->ShowModal();
    EXPECT_GE(timer.ticks, 3);
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(mainDisabled);
    EXPECT_TRUE(WidgetFor(*formMain).isEnabled());
    EXPECT_FALSE(WidgetFor(*frmAbout).isVisible());
}

TEST_F(DialogsTest, AFormDisabledBehindAModalOneIgnoresCloseRequests) {
    formMain->Show();
    bool mainStayed = false;
    WhenLoopRuns([&] {
        WidgetFor(*formMain).close();
        mainStayed = formMain->Visible() && !Application.Terminated();
        frmAbout->Close();
    });
    frmAbout->ShowModal();
    EXPECT_TRUE(mainStayed);
}

TEST_F(DialogsTest, ATimerKeepsFiringWhileAMessageBoxIsOpen) {
    CountingTimer timer([] { OpenMessageBox()->button(QMessageBox::No)->click(); });
    const TMsgBoxAnswer answer =
        PlatformWindows().MessageBox(nullptr, "Обнулить?", "Sekundar", TMsgBoxKind::Question);
    EXPECT_GE(timer.ticks, 3);
    EXPECT_EQ(answer, TMsgBoxAnswer::No);
}

}  // namespace
