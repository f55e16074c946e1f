// A form's window shown or hidden from outside: the form follows, unless only its owner changed.
#include <gtest/gtest.h>

#include "platform/Forms.h"
#include "platform/win32/WinApi.h"

namespace {

class FormVisibilityTest : public ::testing::Test {
  protected:
    TForm form{"TVisibilityTest", "visibility", 0, 0, 100, 100, false, TPosition::poDesigned};
    HWND window = reinterpret_cast<HWND>(form.Handle());
};

TEST_F(FormVisibilityTest, AWindowShownOrHiddenFromOutsideUpdatesTheForm) {
    ASSERT_FALSE(form.Visible());
    ShowWindow(window, SW_SHOWNORMAL);
    EXPECT_TRUE(form.Visible());
    ShowWindow(window, SW_HIDE);
    EXPECT_FALSE(form.Visible());

    // The toolkit's own showing and hiding reach the screen as before.
    form.Show();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(form.Visible());
    form.Hide();
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(form.Visible());
}

TEST_F(FormVisibilityTest, AFormHiddenAlongWithItsOwnerStaysShownForTheUser) {
    form.Show();
    HWND owner = GetWindow(window, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    ShowOwnedPopups(owner, FALSE);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(form.Visible());
    ShowOwnedPopups(owner, TRUE);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(form.Visible());
    form.Hide();
}

}  // namespace
