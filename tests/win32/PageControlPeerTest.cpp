// The page control's Win32 peer: the common controls' tab control with the pages as child
// windows in its display area, switched by the tabs' keys and clicks and by Ctrl+Tab; a list
// view on a page is shown and hidden with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PageControl.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowPeers.h"
#include "tests/win32/Pump.h"

namespace {

class PageControlPeerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pages.TabOrder = 0;
        list.TabOrder = 0;
        button.TabOrder = 0;
        list.SetColumns({{"Месяц", 100}});
        list.SetItems({{{"Декабрь 2026"}}});
        pages.OnChange = [this](TObject*) { changes.push_back(pages.ActivePageIndex()); };
    }
    void TearDown() override { form.Hide(); }
    HWND Tabs() {
        form.Handle();
        return WindowOf(pages);
    }
    std::vector<std::string> TabTexts() {
        std::vector<std::string> texts;
        const int count = static_cast<int>(SendMessageW(Tabs(), TCM_GETITEMCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            wchar_t text[64] = {};
            TCITEMW item = {};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = 64;
            SendMessageW(Tabs(), TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
            texts.push_back(Narrow(text));
        }
        return texts;
    }
    int Current() { return static_cast<int>(SendMessageW(Tabs(), TCM_GETCURSEL, 0, 0)); }
    // Which pages' windows are on screen, as "10".
    std::string ShownWindows() {
        std::string shown;
        for (const TControl* page : {&days, &months})
            shown += IsWindowVisible(WindowOf(*page)) ? '1' : '0';
        return shown;
    }

    TForm form{"TPageControlPeerTest", "pages", 0, 0, 340, 260, false, TPosition::poDesigned};
    TPageControl pages{&form, 8, 8, 320, 240};
    TTabSheet days{&pages, "По дням"};
    TListView list{&days, 0, 0, 200, 100};
    TTabSheet months{&pages, "По месяцам"};
    TButton button{&months, 8, 8, 75, 25, "Обновить"};
    std::vector<int> changes;  // ActivePageIndex each time OnChange ran
};

TEST_F(PageControlPeerTest, PagesAreChildWindowsInTheDisplayAreaOfTheTabs) {
    form.Show();
    HWND tabs = Tabs();
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"По дням", "По месяцам"}));
    EXPECT_EQ(Current(), 0);
    RECT area;
    GetClientRect(tabs, &area);
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    ASSERT_GT(area.top, 0) << "the tab row is above the pages";
    for (const TTabSheet* page : {&days, &months}) {
        HWND window = WindowOf(*page);
        EXPECT_EQ(GetParent(window), tabs);
        RECT placed;
        GetWindowRect(window, &placed);
        MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&placed), 2);
        EXPECT_TRUE(EqualRect(&placed, &area)) << page->Caption();
        EXPECT_EQ(page->Left(), area.left);
        EXPECT_EQ(page->Top(), area.top);
        EXPECT_EQ(page->Width(), area.right - area.left);
        EXPECT_EQ(page->Height(), area.bottom - area.top);
    }
    EXPECT_EQ(ShownWindows(), "10");
    EXPECT_TRUE(IsWindowVisible(WindowOf(list)));
    EXPECT_FALSE(IsWindowVisible(WindowOf(button)));

    months.SetCaption("Месяцы");
    pages.SetActivePage(&months);
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"По дням", "Месяцы"}));
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(ShownWindows(), "01");
    EXPECT_FALSE(IsWindowVisible(WindowOf(list)));
    EXPECT_TRUE(IsWindowVisible(WindowOf(button)));
    EXPECT_TRUE(changes.empty());
}

TEST_F(PageControlPeerTest, TheTabsKeysAndClicksSwitchPagesAsTheUsersChoice) {
    form.Show();
    HWND tabs = Tabs();
    pages.SetFocus();
    EXPECT_EQ(GetFocus(), tabs);
    SendMessageW(tabs, WM_KEYDOWN, VK_RIGHT, 1);
    Pump();
    EXPECT_EQ(pages.ActivePage(), &months);
    EXPECT_EQ(ShownWindows(), "01");
    SendMessageW(tabs, WM_KEYDOWN, VK_LEFT, 1);
    Pump();
    EXPECT_EQ(pages.ActivePage(), &days);
    EXPECT_TRUE(IsWindowVisible(WindowOf(list)));

    RECT second = {};
    SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    Click(tabs, {(second.left + second.right) / 2, (second.top + second.bottom) / 2});
    EXPECT_EQ(pages.ActivePage(), &months);
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
}

// The form's keys go through the backend's own message loop: a modal showing runs it until the
// close that the test queues after the keys.
TEST_F(PageControlPeerTest, CtrlTabFromTheListOnAPageShowsTheNextPage) {
    form.Handle();
    list.SetFocus();
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    HWND listWindow = WindowOf(list);
    PostMessageW(listWindow, WM_KEYDOWN, VK_TAB, 1);
    PostMessageW(reinterpret_cast<HWND>(form.Handle()), WM_CLOSE, 0, 0);
    form.ShowModal();
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(pages.ActivePage(), &months);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(form.ActiveControl, &button) << "the focus goes on into the page shown";
}

TEST_F(PageControlPeerTest, APageThatGoesTakesItsTab) {
    auto extra = std::make_unique<TTabSheet>(&pages, "Карточки");
    form.Show();
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"По дням", "По месяцам", "Карточки"}));
    pages.SetActivePage(extra.get());
    extra.reset();
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"По дням", "По месяцам"}));
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(ShownWindows(), "01");
}

// A label on a page asks its page for its colours: it gets no box of the form's colour but
// the tab control's body drawn under its text, in its own text colour where it has one. A label
// on the form keeps the form's colour.
TEST_F(PageControlPeerTest, LabelsOnAPageShowThePagesBodyThroughTheirText) {
    TLabel plain{&days, 8, 120, 80, 13, "Сегодня:"};
    TLabel red{&days, 8, 140, 80, 13, "Нет данных"};
    red.SetFont({clRed, false});
    TLabel onForm{&form, 8, 250, 80, 13, "Форма"};
    onForm.SetFont({clRed, false});
    form.Show();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 20);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const auto colors = [&](const TLabel& label) {
        SetBkMode(dc, OPAQUE);
        SetTextColor(dc, RGB(1, 2, 3));
        return SendMessageW(GetParent(WindowOf(label)), WM_CTLCOLORSTATIC,
                            reinterpret_cast<WPARAM>(dc),
                            reinterpret_cast<LPARAM>(WindowOf(label)));
    };
    const auto hollow = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    EXPECT_EQ(colors(plain), hollow);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(colors(red), hollow);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
    EXPECT_EQ(colors(onForm), reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)));
    EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

}  // namespace
