// The paint box: what a paint handler draws, how texts measure, the pixel rules that the
// backends share, repainting, and errors in the handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/PaintBox.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using Op = CanvasCall::Op;

class PaintBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application.Shutdown();
        Headless().Reset();
    }
    TForm form{"TTest", "Test", 0, 0, 300, 200, true, TPosition::poDesigned};
    TPaintBox box{&form, 10, 10, 200, 100};
};

TEST_F(PaintBoxTest, TheCanvasHandsEachCallOnWithThePenBrushAndFontOfTheMoment) {
    constexpr TColor kBar{40, 110, 200};
    box.OnPaint = [&](TObject* sender, TCanvas& canvas) {
        EXPECT_EQ(sender, &box);
        canvas.Brush.Color = kBar;
        canvas.FillRect({20, 30, 28, 90});
        canvas.FillRect({5, 5, 5, 50});  // empty: nothing to draw
        canvas.Pen.Width = 0;            // draws one pixel wide
        canvas.Line(20, 90, 190, 90);
        canvas.Pen = {clRed, 2};
        canvas.FrameRect({0, 0, 200, 100});
        canvas.Font.Bold = true;
        canvas.TextRect({0, 84, 16, 96}, "24", TAlignment::taRightJustify, TTextLayout::tlCenter);
        canvas.Font = {};
        canvas.TextOut(30, 92, "Сегодня");
        canvas.TextOut(30, 92, "");
    };
    const std::vector<CanvasCall> calls = Headless().Paint(box);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].op, Op::FillRect);
    EXPECT_EQ(calls[0].rect, (TRect{20, 30, 28, 90}));
    EXPECT_EQ(calls[0].color, kBar);
    EXPECT_EQ(calls[1].op, Op::Line);
    EXPECT_EQ(calls[1].width, 1);
    EXPECT_EQ(calls[1].color, clWindowText);
    EXPECT_EQ(calls[2].op, Op::FrameRect);
    EXPECT_EQ(calls[2].color, clRed);
    EXPECT_EQ(calls[2].width, 2);
    EXPECT_EQ(calls[3].op, Op::Text);
    EXPECT_EQ(calls[3].text, "24");
    EXPECT_TRUE(calls[3].font.Bold);
    EXPECT_EQ(calls[3].alignment, TAlignment::taRightJustify);
    EXPECT_EQ(calls[3].layout, TTextLayout::tlCenter);
    EXPECT_EQ(calls[4].rect, (TRect{30, 92, 30, 92}));
    EXPECT_EQ(calls[4].font, TCanvasFont{});
    EXPECT_EQ(calls[4].alignment, TAlignment::taLeftJustify);
    EXPECT_EQ(calls[4].layout, TTextLayout::tlTop);
}

TEST_F(PaintBoxTest, TextsMeasureByTheirCharactersAndTheFont) {
    std::vector<TPoint> sizes;
    box.OnPaint = [&](TObject*, TCanvas& canvas) {
        sizes.push_back({canvas.TextWidth("12 ч"), canvas.TextHeight("12 ч")});
        sizes.push_back({canvas.TextWidth(""), canvas.TextHeight("")});
        canvas.Font.Bold = true;
        sizes.push_back({canvas.TextWidth("12 ч"), canvas.TextHeight("12 ч")});
        canvas.Font = {12, false, clRed};
        sizes.push_back({canvas.TextWidth("12 ч"), canvas.TextHeight("12 ч")});
    };
    Headless().Paint(box);
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(sizes[0].x, 24);  // four characters of 6 pixels
    EXPECT_EQ(sizes[0].y, 13);
    EXPECT_EQ(sizes[1].x, 0);
    EXPECT_EQ(sizes[1].y, 13);  // an empty text is one line high
    EXPECT_EQ(sizes[2].x, 28);
    EXPECT_EQ(sizes[3].x, 32);  // 16 pixels high, 8 wide
    EXPECT_EQ(sizes[3].y, 18);
}

TEST(CanvasPixels, FontSizesInPointsBecomeWholePixels) {
    const std::pair<int, int> cases[] = {{8, 11},  {9, 12}, {10, 13}, {12, 16},
                                         {72, 96}, {0, 1},  {-4, 1}};
    for (const auto& [points, pixels] : cases)
        EXPECT_EQ(FontPixelHeight(points), pixels) << points;
}

TEST(CanvasPixels, AStraightLineCoversBothEndsAndItsWidthAcross) {
    const struct {
        TPoint from, to;
        int width;
        TRect covered;
    } cases[] = {
        {{10, 5}, {20, 5}, 1, {10, 5, 21, 6}},
        {{20, 5}, {10, 5}, 1, {10, 5, 21, 6}},  // drawn backwards
        {{10, 5}, {20, 5}, 2, {10, 5, 21, 7}},  // the extra pixel below
        {{10, 5}, {20, 5}, 3, {10, 4, 21, 7}},
        {{7, 30}, {7, 10}, 1, {7, 10, 8, 31}},
        {{7, 10}, {7, 30}, 4, {6, 10, 10, 31}},
        {{3, 3}, {3, 3}, 1, {3, 3, 4, 4}},  // a point
    };
    for (const auto& c : cases) {
        TRect covered;
        ASSERT_TRUE(StraightLineRect(c.from, c.to, c.width, covered)) << c.width;
        EXPECT_EQ(covered, c.covered) << c.from.x << "," << c.from.y << " w" << c.width;
    }
    TRect unused;
    EXPECT_FALSE(StraightLineRect({0, 0}, {10, 1}, 1, unused));
}

TEST(CanvasPixels, AnOutlineIsTheOuterRingsOfItsRectangle) {
    // Which pixels of a 6 × 5 area the sides cover, for each width.
    const auto coverage = [](const TRect& rect, int width) {
        std::vector<std::string> rows(static_cast<std::size_t>(rect.Height()),
                                      std::string(static_cast<std::size_t>(rect.Width()), '.'));
        for (const TRect& side : FrameSides(rect, width)) {
            for (int y = side.top; y < side.bottom; ++y) {
                for (int x = side.left; x < side.right; ++x)
                    rows[static_cast<std::size_t>(y - rect.top)]
                        [static_cast<std::size_t>(x - rect.left)] = '#';
            }
        }
        return rows;
    };
    const TRect area{10, 20, 16, 25};
    EXPECT_EQ(coverage(area, 1),
              (std::vector<std::string>{"######", "#....#", "#....#", "#....#", "######"}));
    EXPECT_EQ(coverage(area, 2),
              (std::vector<std::string>{"######", "######", "##..##", "######", "######"}));
    EXPECT_EQ(coverage(area, 3),
              (std::vector<std::string>{"######", "######", "######", "######", "######"}));
    EXPECT_TRUE(FrameSides({5, 5, 5, 9}, 1).empty());
}

TEST_F(PaintBoxTest, InvalidateAsksForAPaintOnlyOnceTheBoxIsOnScreen) {
    box.Invalidate();
    EXPECT_FALSE(Headless().RepaintPending(box));
    form.Show();
    box.Invalidate();
    EXPECT_TRUE(Headless().RepaintPending(box));
    Headless().Paint(box);
    EXPECT_FALSE(Headless().RepaintPending(box));
}

TEST_F(PaintBoxTest, APaintErrorIsReportedOnceUntilAPaintSucceeds) {
    std::string failure;
    int painted = 0;
    box.OnPaint = [&](TObject*, TCanvas& canvas) {
        canvas.FillRect({0, 0, 10, 10});
        if (!failure.empty())
            throw Exception(failure);
        ++painted;
    };
    const auto reports = [] { return Headless().messageBoxes.size(); };
    failure = "Нет данных";
    EXPECT_EQ(Headless().Paint(box).size(), 1u);  // what was drawn before the error stays
    EXPECT_EQ(reports(), 1u);
    EXPECT_EQ(Headless().messageBoxes[0].text, "Нет данных.");
    Headless().Paint(box);
    EXPECT_EQ(reports(), 1u);
    failure = "Другая ошибка";
    Headless().Paint(box);
    EXPECT_EQ(reports(), 2u);
    failure.clear();
    Headless().Paint(box);
    EXPECT_EQ(painted, 1);
    failure = "Другая ошибка";
    Headless().Paint(box);
    EXPECT_EQ(reports(), 3u);
}

TEST_F(PaintBoxTest, PointerEventsCarryThePointThroughTheDispatcher) {
    std::vector<std::string> events;
    box.OnMouseMove = [&](TObject*, TPoint at) {
        events.push_back("move " + std::to_string(at.x) + "," + std::to_string(at.y));
    };
    box.OnMouseDown = [&](TObject*, TPoint at) {
        events.push_back("down " + std::to_string(at.x) + "," + std::to_string(at.y));
        throw Exception("Столбец не найден");
    };
    box.UserMouseMove({12, 40});
    box.UserMouseDown({13, 41});
    EXPECT_EQ(events, (std::vector<std::string>{"move 12,40", "down 13,41"}));
    EXPECT_EQ(Headless().messageBoxes.size(), 1u);
}

}  // namespace
