// Locale time items from QLocale's short time format.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <vector>

#include "platform/linux/QtLocaleTimeFormat.h"

namespace {

struct Case {
    const char* locale;
    TimeFormat expected;
};

void ExpectItems(const TimeFormat& format, const TimeFormat& expected) {
    EXPECT_EQ(format.leadingZero, expected.leadingZero);
    EXPECT_EQ(format.clock24, expected.clock24);
    EXPECT_EQ(format.designatorFirst, expected.designatorFirst);
    EXPECT_EQ(format.separator, expected.separator);
    EXPECT_EQ(format.am, expected.am);
    EXPECT_EQ(format.pm, expected.pm);
}

}  // namespace

TEST(LocaleTimeFormatTest, ItemsComeFromTheShortTimeFormat) {
    const std::vector<Case> cases = {
        {"ru_RU", {true, true, false, ":", "AM", "PM"}},
        {"en_US", {false, false, false, ":", "AM", "PM"}},
        {"ja_JP", {false, true, false, ":", "午前", "午後"}},
        // The designator stands before the hour.
        {"ko_KR", {false, false, true, ":", "오전", "오후"}},
        // "AP" shows the locale's small-letter designators in capitals.
        {"hi_IN", {false, false, false, ":", "AM", "PM"}},
        // A quoted separator; designators that the format does not show stay as they are.
        {"fr_CA", {true, true, false, " h ", "a.m.", "p.m."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        ExpectItems(TimeFormatOf(QLocale(QString::fromLatin1(c.locale))), c.expected);
    }
}

// QLocale::system() reads the environment once, so a copy of this program started with
// another LC_TIME prints what it found.
TEST(LocaleTimeFormatTest, LcTimeDecidesOverLang) {
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LC_ALL"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
    environment.insert(QStringLiteral("LC_TIME"), QStringLiteral("en_US.UTF-8"));
    copy.setProcessEnvironment(environment);
    copy.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-time-format")});
    ASSERT_TRUE(copy.waitForFinished(10'000));
    EXPECT_EQ(copy.readAllStandardOutput().toStdString(),
              "leadingZero=0 clock24=0 designatorFirst=0 separator=: am=AM pm=PM\n");
}
