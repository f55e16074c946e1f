// The peers of the paint box, the combo box, the edit field and the date field: their real
// windows, what the controls send them and what the user's keys do there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CalendarDate.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/PaintBox.h"
#include "platform/SessionApi.h"
#include "platform/win32/Win32Backend.h"
#include "platform/win32/WindowPeers.h"

namespace {

constexpr TColor kBar{200, 30, 30};
constexpr TColor kAxis{0, 0, 255};
constexpr TColor kLabel{0, 128, 0};

TForm* loopForm = nullptr;

// Ends the loop once the messages posted before the timer are handled: a timer's message comes
// only when no other is waiting.
void CALLBACK EndLoop(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (loopForm != nullptr && loopForm->ModalResult == mrNone)
        loopForm->ModalResult = 1;
}

class ControlPeersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        combo.TabOrder = 0;
        edit.TabOrder = 1;
        date.TabOrder = 2;
        cancel.TabOrder = 3;
        cancel.Cancel = true;
        cancel.OnClick = [this](TObject*) {
            cancelled = true;
            form.ModalResult = mrCancel;
        };
        form.Show();
    }
    void TearDown() override { form.Hide(); }

    // Runs the program's message loop, with its keyboard routing, over the posted messages.
    void RunPostedMessages() {
        form.ModalResult = mrNone;
        loopForm = &form;
        SetTimer(nullptr, 0, 10, EndLoop);
        Win32Platform().RunModalLoop(form);
        loopForm = nullptr;
    }

    static std::wstring WindowText(HWND window) {
        wchar_t text[256] = {};
        GetWindowTextW(window, text, 256);
        return text;
    }

    TForm form{"TControlPeersTest", "controls", 0, 0, 420, 300, true, TPosition::poDesigned};
    TPaintBox box{&form, 10, 10, 200, 100};
    TComboBox combo{&form, 220, 10, 150, 21};
    TEdit edit{&form, 220, 40, 150, 21};
    TDateTimePicker date{&form, 220, 70, 150, 21, TDateTimeKind::dtkDate};
    TButton cancel{&form, 220, 240, 75, 25, "Закрыть"};
    bool cancelled = false;
};

// A copy of the box's client area, painted as the window paints itself.
class Snapshot {
  public:
    Snapshot(HWND window, int width, int height) : width_(width), height_(height) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
    }
    ~Snapshot() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
    // The pixels that differ from the background, within the rectangle.
    std::vector<POINT> Marked(const RECT& area, COLORREF background) const {
        std::vector<POINT> marked;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (At(x, y) != background)
                    marked.push_back({x, y});
            }
        }
        return marked;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

COLORREF Gdi(TColor color) {
    return RGB(color.red, color.green, color.blue);
}

TEST_F(ControlPeersTest, APaintBoxDrawsBarsLinesAndRightAlignedTextOnTheFormsColour) {
    box.OnPaint = [](TObject*, TCanvas& canvas) {
        canvas.Brush.Color = kBar;
        canvas.FillRect({40, 30, 60, 90});
        canvas.Pen.Color = kAxis;
        canvas.Line(30, 90, 190, 90);
        canvas.Line(30, 10, 30, 90);
        canvas.Font.Color = kLabel;
        canvas.TextRect({0, 0, 28, 20}, "24", TAlignment::taRightJustify, TTextLayout::tlCenter);
    };
    const Snapshot picture(WindowOf(box), 200, 100);
    const COLORREF background = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(picture.At(40, 30), Gdi(kBar));
    EXPECT_EQ(picture.At(59, 89), Gdi(kBar));
    EXPECT_EQ(picture.At(60, 50), background);  // right and bottom are outside
    EXPECT_EQ(picture.At(39, 50), background);
    EXPECT_EQ(picture.At(50, 29), background);
    // The axes cover both of their ends.
    for (const POINT at : {POINT{30, 90}, POINT{190, 90}, POINT{30, 10}, POINT{100, 90}})
        EXPECT_EQ(picture.At(at.x, at.y), Gdi(kAxis)) << at.x << "," << at.y;
    EXPECT_EQ(picture.At(191, 90), background);
    EXPECT_EQ(picture.At(100, 91), background);
    // The label's ink stands inside its rectangle, against its right edge.
    const std::vector<POINT> ink = picture.Marked({0, 0, 30, 30}, background);
    ASSERT_FALSE(ink.empty());
    LONG right = 0;
    for (const POINT at : ink) {
        EXPECT_LT(at.x, 28);
        EXPECT_LT(at.y, 20);
        right = std::max(right, at.x);
    }
    EXPECT_GE(right, 24);
}

TEST_F(ControlPeersTest, APaintBoxRepaintsOnRequestAndReportsThePointer) {
    box.SetAccessibleName("Время по дням");
    EXPECT_EQ(WindowText(WindowOf(box)),
              L"\u0412\u0440\u0435\u043c\u044f \u043f\u043e "
              L"\u0434\u043d\u044f\u043c");
    HWND window = WindowOf(box);
    UpdateWindow(window);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    box.Invalidate();
    EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE));

    std::vector<std::string> events;
    box.OnMouseMove = [&](TObject*, TPoint at) {
        events.push_back("move " + std::to_string(at.x) + "," + std::to_string(at.y));
    };
    box.OnMouseDown = [&](TObject*, TPoint at) {
        events.push_back("down " + std::to_string(at.x) + "," + std::to_string(at.y));
    };
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(15, 70));
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(16, 71));
    EXPECT_EQ(events, (std::vector<std::string>{"move 15,70", "down 16,71"}));
}

std::wstring ItemText(HWND combo, int index) {
    wchar_t text[64] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

TEST_F(ControlPeersTest, AComboBoxShowsTheItemsAndTheChoiceThatTheProgramSets) {
    HWND window = WindowOf(combo);
    combo.SetItems({"Январь", "Февраль", "Март"});
    combo.SetItemIndex(2);
    EXPECT_EQ(SendMessageW(window, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(ItemText(window, 1), L"\u0424\u0435\u0432\u0440\u0430\u043b\u044c");
    EXPECT_EQ(SendMessageW(window, CB_GETCURSEL, 0, 0), 2);
    combo.SetItems({"Март", "Апрель"});
    EXPECT_EQ(SendMessageW(window, CB_GETCURSEL, 0, 0), 0);
    combo.SetItems({"Май"});
    EXPECT_EQ(SendMessageW(window, CB_GETCURSEL, 0, 0), CB_ERR);
    // The open list below the field holds several items.
    RECT list;
    SendMessageW(window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
    EXPECT_GE(list.bottom - list.top, 21 + 4 * SendMessageW(window, CB_GETITEMHEIGHT, 0, 0));
}

TEST_F(ControlPeersTest, TheArrowKeysChooseAndF4OrAltDownOpenTheList) {
    HWND window = WindowOf(combo);
    combo.SetItems({"a", "b", "c"});
    combo.SetItemIndex(0);
    int changes = 0;
    combo.OnChange = [&](TObject*) { ++changes; };
    combo.SetFocus();
    SendMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(changes, 1);

    const struct {
        UINT message;
        WPARAM key;
        LPARAM flags;
    } openers[] = {{WM_KEYDOWN, VK_F4, 0}, {WM_SYSKEYDOWN, VK_DOWN, 1 << 29}};
    for (const auto& open : openers) {
        SendMessageW(window, open.message, open.key, open.flags);
        EXPECT_TRUE(SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0)) << open.key;
        SendMessageW(window, CB_SHOWDROPDOWN, FALSE, 0);
    }
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(changes, 1);

    // Moving through the open list chooses nothing yet; Enter chooses the item reached.
    SendMessageW(window, WM_KEYDOWN, VK_F4, 0);
    SendMessageW(window, WM_KEYDOWN, VK_UP, 0);
    SendMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(changes, 1);
    SendMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(combo.ItemIndex(), 2);
    EXPECT_EQ(changes, 2);
}

TEST_F(ControlPeersTest, EscapeClosesAnOpenListAndLeavesTheDialogOpen) {
    HWND window = WindowOf(combo);
    combo.SetItems({"a", "b"});
    combo.SetFocus();
    SendMessageW(window, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0));
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    RunPostedMessages();
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0));

    // With the list closed, Escape is the dialog's again.
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    RunPostedMessages();
    EXPECT_TRUE(cancelled);
}

TEST_F(ControlPeersTest, AnEditFieldMirrorsTheTextLimitAndStateAndTakesTheUsersTyping) {
    HWND window = WindowOf(edit);
    std::vector<std::string> changes;
    edit.OnChange = [&](TObject*) { changes.push_back(edit.Text()); };
    edit.SetMaxLength(6);
    edit.SetText("12,50");
    EXPECT_EQ(SendMessageW(window, EM_GETLIMITTEXT, 0, 0), 6);
    EXPECT_EQ(WindowText(window), L"12,50");
    EXPECT_TRUE(changes.empty());

    SendMessageW(window, EM_SETSEL, 5, 5);
    for (const wchar_t typed : {L'5', L'9'})  // the second is over the limit
        SendMessageW(window, WM_CHAR, typed, 0);
    EXPECT_EQ(edit.Text(), "12,505");
    EXPECT_EQ(changes, std::vector<std::string>{"12,505"});

    edit.SetReadOnly(true);
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & ES_READONLY);
    SendMessageW(window, WM_CHAR, L'1', 0);
    EXPECT_EQ(edit.Text(), "12,505");
}

TEST_F(ControlPeersTest, TabbingIntoAnEditFieldSelectsItsWholeText) {
    edit.SetText("1234,56");
    HWND window = WindowOf(edit);
    SendMessageW(window, EM_SETSEL, 2, 2);
    combo.SetFocus();
    ASSERT_TRUE(form.UserKeyDown(TKey::Tab, 0));
    ASSERT_EQ(GetFocus(), window);
    DWORD start = 1, end = 1;
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 7u);
}

TEST(EditAlignment, ANumberFieldStandsToTheRight) {
    TForm form{"TEditAlignment", "edit", 0, 0, 200, 100, true, TPosition::poDesigned};
    TEdit number(&form, 10, 10, 100, 21);
    number.Alignment = TAlignment::taRightJustify;
    TEdit text(&form, 10, 40, 100, 21);
    form.Handle();
    EXPECT_TRUE(GetWindowLongW(WindowOf(number), GWL_STYLE) & ES_RIGHT);
    EXPECT_FALSE(GetWindowLongW(WindowOf(text), GWL_STYLE) & (ES_RIGHT | ES_CENTER));
}

TEST_F(ControlPeersTest, ADateFieldShowsTheProgramsDayAndTakesTheUsers) {
    HWND window = WindowOf(date);
    date.SetDate(46'086);  // 5 March 2026
    SYSTEMTIME shown = {};
    ASSERT_EQ(SendMessageW(window, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)),
              GDT_VALID);
    EXPECT_EQ(shown.wYear, 2026);
    EXPECT_EQ(shown.wMonth, 3);
    EXPECT_EQ(shown.wDay, 5);
    EXPECT_EQ(shown.wDayOfWeek, 4);  // a Thursday
    SYSTEMTIME range[2] = {};
    SendMessageW(window, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range));
    EXPECT_EQ(range[0].wYear, 1752);
    EXPECT_EQ(range[1].wYear, 9999);

    int changes = 0;
    date.OnChange = [&](TObject*) { ++changes; };
    date.SetFocus();
    // A click on the day selects it, and typed digits replace it.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(6, 10));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(6, 10));
    SendMessageW(window, WM_CHAR, L'1', 0);
    SendMessageW(window, WM_CHAR, L'7', 0);
    SendMessageW(window, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
    EXPECT_EQ(shown.wDay, 17);
    EXPECT_EQ(date.DayNumber(), 46'098);
    EXPECT_GE(changes, 1);
}

TEST(Locale, TheDecimalSeparatorIsTheUsersOwn) {
    // The test prefix has the Russian regional settings.
    EXPECT_EQ(PlatformSession().DecimalSeparator(), ",");
}

}  // namespace
