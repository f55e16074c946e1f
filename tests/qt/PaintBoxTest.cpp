// The paint box on Qt: what the program draws lands on whole pixels at any scale, texts are
// drawn at the screen's resolution, errors reach the user after the paint, and assistive tools
// read the box's name and description. The suite runs at scale 1 and again at scale 2.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/PaintBox.h"
#include "tests/qt/QtTestSupport.h"

namespace {

constexpr TColor kBar{200, 30, 30};
constexpr TColor kAxis{0, 0, 255};
constexpr TColor kLabel{0, 128, 0};

QRgb Rgb(TColor color) {
    return qRgb(color.red, color.green, color.blue) & 0xFFFFFF;
}

class PaintBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        box.OnPaint = [](TObject*, TCanvas& canvas) {
            canvas.Brush.Color = kBar;
            canvas.FillRect({40, 30, 60, 90});
            canvas.Pen.Color = kAxis;
            canvas.Line(30, 90, 190, 90);
            canvas.Line(30, 10, 30, 90);
            canvas.Font.Color = kLabel;
            canvas.TextRect({0, 0, 28, 20}, "24", TAlignment::taRightJustify,
                            TTextLayout::tlCenter);
        };
        form.Show();
    }

    // The box as the screen shows it, and how many of its pixels make one of the box's own.
    QImage Picture() {
        const QImage image = WidgetFor(box).grab().toImage();
        scale = qRound(image.devicePixelRatio());
        return image.convertToFormat(QImage::Format_RGB32);
    }
    // The colours of the screen pixels that make up the box's pixel (x, y).
    std::set<QRgb> ColoursAt(const QImage& image, int x, int y) const {
        std::set<QRgb> colours;
        for (int dy = 0; dy < scale; ++dy) {
            for (int dx = 0; dx < scale; ++dx)
                colours.insert(image.pixel(x * scale + dx, y * scale + dy) & 0xFFFFFF);
        }
        return colours;
    }
    QRgb Background() const {
        return WidgetFor(box).palette().color(QPalette::Window).rgb() & 0xFFFFFF;
    }

    TForm form{"TPaintBoxTest", "paint", 0, 0, 240, 140, true, TPosition::poDesigned};
    TPaintBox box{&form, 10, 10, 200, 100};
    int scale = 1;
};

TEST_F(PaintBoxTest, BarsAndLinesCoverWholePixelsAtTheScreensScale) {
    const QImage image = Picture();
    ASSERT_EQ(image.width(), 200 * scale);
    const QRgb background = Background();
    const struct {
        int x, y;
        QRgb colour;
    } cases[] = {
        {40, 30, Rgb(kBar)},   {59, 89, Rgb(kBar)},   {60, 50, background},  {39, 50, background},
        {50, 29, background},  {30, 90, Rgb(kAxis)},  {190, 90, Rgb(kAxis)}, {30, 10, Rgb(kAxis)},
        {100, 90, Rgb(kAxis)}, {191, 90, background}, {100, 91, background}, {31, 50, background},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColoursAt(image, c.x, c.y), std::set<QRgb>{c.colour})
            << c.x << "," << c.y << " at scale " << scale;
    }
}

TEST_F(PaintBoxTest, ATextIsDrawnWithinItsRectangleAtTheScreensResolution) {
    const QImage image = Picture();
    const QRgb background = Background();
    int inked = 0;
    int right = 0;
    bool finerThanTheBox = false;  // some pixel of the box is partly ink, partly not
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const std::set<QRgb> colours = ColoursAt(image, x, y);
            if (colours == std::set<QRgb>{background})
                continue;
            ++inked;
            right = std::max(right, x);
            EXPECT_LT(x, 28) << "ink right of the rectangle at " << x << "," << y;
            EXPECT_LT(y, 20) << "ink below the rectangle at " << x << "," << y;
            finerThanTheBox = finerThanTheBox || colours.size() > 1;
        }
    }
    EXPECT_GT(inked, 10);
    EXPECT_GE(right, 24) << "right-aligned text ends at its rectangle's edge";
    if (scale > 1) {
        EXPECT_TRUE(finerThanTheBox) << "the text is a scaled-up picture";
    }
}

TEST_F(PaintBoxTest, AssistiveToolsReadTheNameAndDescription) {
    box.SetAccessibleName("Время по дням");
    box.SetAccessibleDescription("За 30 дней: 41 ч 12 мин, больше всего 5 ч 3 мин 12.12.2026");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&WidgetFor(box));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Время по дням");
    EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(),
              "За 30 дней: 41 ч 12 мин, больше всего 5 ч 3 мин 12.12.2026");
}

TEST_F(PaintBoxTest, AnErrorInThePaintHandlerIsReportedOnceThePaintIsOver) {
    box.OnPaint = [](TObject*, TCanvas& canvas) {
        canvas.FillRect({0, 0, 10, 10});
        throw Exception("Нет данных за месяц");
    };
    QString reported;
    // Answers the box in whichever loop it opens.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* message = qobject_cast<QMessageBox*>(widget);
            if (message != nullptr && message->isVisible()) {
                reported = message->text();
                message->button(QMessageBox::Ok)->click();
            }
        }
    });
    answer.start(10);
    WidgetFor(box).repaint();
    EXPECT_TRUE(WaitUntil([&] { return !reported.isEmpty(); }));
    EXPECT_EQ(reported.toStdString(), "Нет данных за месяц.");
}

TEST_F(PaintBoxTest, ThePointerReportsPointsOfTheBox) {
    std::vector<std::pair<char, QPoint>> events;
    box.OnMouseMove = [&](TObject*, TPoint at) { events.emplace_back('m', QPoint(at.x, at.y)); };
    box.OnMouseDown = [&](TObject*, TPoint at) { events.emplace_back('d', QPoint(at.x, at.y)); };
    QTest::mouseMove(&WidgetFor(box), QPoint(15, 70));
    QTest::mousePress(&WidgetFor(box), Qt::LeftButton, Qt::NoModifier, QPoint(16, 71));
    QTest::mouseRelease(&WidgetFor(box), Qt::LeftButton, Qt::NoModifier, QPoint(16, 71));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), std::make_pair('d', QPoint(16, 71)));
    EXPECT_NE(std::find(events.begin(), events.end(), std::make_pair('m', QPoint(15, 70))),
              events.end());
}

}  // namespace
