// The tray icon as the desktop's tray sees it: the globe, the tooltip, activation and the menu.
// The offscreen platform has no tray; the icon's signals stand in for the tray's clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

#include "tests/qt/QtTestSupport.h"

namespace {

class TrayTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetForms(); }
    void TearDown() override { ResetForms(); }

    QSystemTrayIcon& Tray() {
        auto* tray = WidgetFor(*formMain).findChild<QSystemTrayIcon*>();
        if (tray == nullptr)
            throw std::logic_error("the main window has no tray icon");
        return *tray;
    }
};

TEST_F(TrayTest, TheIconIsTheGlobeAndItsTooltipBreaksLinesOnce) {
    EXPECT_TRUE(Tray().isVisible());
    EXPECT_FALSE(Tray().icon().isNull());
    formMain->TrayIcon.SetTip("Всего: 1:00:00\n\rОсталось: 0:30:00");
    EXPECT_EQ(Tray().toolTip().toStdString(), "Всего: 1:00:00\nОсталось: 0:30:00");
    formMain->TrayIcon.SetTip("Время в Интернете 0:00:05");
    EXPECT_EQ(Tray().toolTip().toStdString(), "Время в Интернете 0:00:05");
}

// A click on a StatusNotifier host, a double-click on an XEmbed tray.
TEST_F(TrayTest, ActivatingTheIconShowsTheMainWindow) {
    for (const auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick}) {
        SCOPED_TRACE(reason);
        formMain->Hide();
        emit Tray().activated(reason);
        EXPECT_TRUE(formMain->Visible());
        EXPECT_TRUE(WidgetFor(*formMain).isVisible());
    }
}

TEST_F(TrayTest, TheContextRequestOpensTheFiveItemMenu) {
    QStringList items;
    WhenLoopRuns([&] {
        ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (const QAction* action : menu->actions())
            items << action->text();
        menu->setActiveAction(menu->actions()[0]);  // "Открыть"
        QTest::keyClick(menu, Qt::Key_Return);
    });
    emit Tray().activated(QSystemTrayIcon::Context);
    EXPECT_EQ(items.join('|').toStdString(), "Открыть|Настойка|Обнулить|О программе|Выход");
    EXPECT_TRUE(formMain->Visible());
}

}  // namespace
