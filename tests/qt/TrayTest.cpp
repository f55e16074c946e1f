// The tray icon as the desktop's tray sees it: the globe, the tooltip, activation and the menu.
// The offscreen platform has no tray; the icon's signals stand in for the tray's clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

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
        EXPECT_TRUE(WaitUntil([] { return formMain->Visible(); }));
        EXPECT_TRUE(WidgetFor(*formMain).isVisible());
    }
}

// The menu opens from the event loop, after the tray's own handler has returned: the test
// looks for it from a timer that keeps ticking inside the menu's loop.
TEST_F(TrayTest, TheContextRequestOpensTheSixItemMenu) {
    QStringList items;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        poll.stop();
        for (const QAction* action : menu->actions())
            items << action->text();
        menu->setActiveAction(menu->actions()[0]);  // "Открыть"
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start();
    emit Tray().activated(QSystemTrayIcon::Context);
    EXPECT_TRUE(WaitUntil([] { return formMain->Visible(); }));
    EXPECT_EQ(items.join('|').toStdString(),
              "Открыть|Настойка|Статистика|Обнулить|О программе|Выход");
}

// A StatusNotifier panel shows the menu itself: its opening (aboutToShow, as the dbusmenu
// export reports it) runs the popup handler, and a chosen item runs from the event loop. A
// menu that the program opens runs the popup handler once, not again for its aboutToShow.
TEST_F(TrayTest, TheMenusOpeningRunsThePopupHandlerOnceHoweverItOpens) {
    int popups = 0;
    const TNotifyEvent popupHandler = formMain->PopupMenu.OnPopup;
    formMain->PopupMenu.OnPopup = [&](TObject* sender) {
        ++popups;
        popupHandler(sender);
    };
    QMenu* menu = QMenuOf(formMain->PopupMenu.Peer());
    ASSERT_NE(menu, nullptr);
    formMain->Hide();
    emit menu->aboutToShow();
    EXPECT_EQ(popups, 1);
    menu->actions()[0]->trigger();  // "Открыть"
    EXPECT_FALSE(formMain->Visible());
    EXPECT_TRUE(WaitUntil([] { return formMain->Visible(); }));

    formMain->Hide();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (shown == nullptr)
            return;
        poll.stop();
        shown->setActiveAction(shown->actions()[0]);
        QTest::keyClick(shown, Qt::Key_Return);
    });
    poll.start();
    emit Tray().activated(QSystemTrayIcon::Context);
    EXPECT_TRUE(WaitUntil([] { return formMain->Visible(); }));
    EXPECT_EQ(popups, 2);
    formMain->PopupMenu.OnPopup = popupHandler;
}

// The tray keeps answering while a form is shown modally, though the main window is disabled.
TEST_F(TrayTest, TheMenuWorksWhileAFormIsShownModally) {
    formMain->Show();
    bool menuEnabled = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        poll.stop();
        menuEnabled = menu->isEnabled() && menu->actions()[4]->isEnabled();
        menu->setActiveAction(menu->actions()[4]);  // "О программе", modeless from here
        QTest::keyClick(menu, Qt::Key_Return);
        frmSetings->Close();
    });
    WhenLoopRuns([&] {
        poll.start();
        emit Tray().activated(QSystemTrayIcon::Context);
    });
    frmSetings->ShowModal();
    EXPECT_TRUE(menuEnabled);
    EXPECT_TRUE(frmAbout->Visible());
}

}  // namespace
