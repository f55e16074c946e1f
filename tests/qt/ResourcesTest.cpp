// The program's icon as the windows, the tray and the desktop get it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "tests/qt/QtTestSupport.h"

namespace {

// The PNG built into the program has the very pixels of the Windows program's icon.
TEST(Resources, TheBuiltInIconIsTheGlobeOfTheWindowsIcon) {
    const QImage png(QStringLiteral(":/sekundar.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(48, 48));
    const QImage ico(QStringLiteral(SEKUNDAR_SOURCE_DIR "/resources/MAINICON.ico"));
    ASSERT_FALSE(ico.isNull()) << "Qt's icon reader is missing";
    // Qt reads the icon premultiplied; the PNG compares in the same form.
    EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              ico.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST(Resources, TheWindowsAndTheTrayShowTheGlobe) {
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(IconOf(PlatformSession().ApplicationIcon()).isNull());
}

}  // namespace
