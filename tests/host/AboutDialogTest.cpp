// The About dialog: its texts, the icon, the link highlight and the links.
#include "AppFixture.h"

namespace {

using AboutDialogTest = AppTest;

TEST_F(AboutDialogTest, ShowsTheIconTheTextsAndOpensTheLinks) {
    StartProgram();
    formMain->N4.Click();
    EXPECT_EQ(frmAbout->Caption(), "О программе");
    EXPECT_EQ(frmAbout->Image1.Icon(), HeadlessBackend::kApplicationIcon);
    EXPECT_EQ(frmAbout->Label1.Caption(), "Счетчик времени проведенного в интернете ");
    EXPECT_EQ(frmAbout->Label2.Caption(), "Разработчик: " + DeveloperName());
    EXPECT_EQ(frmAbout->Label3.Caption(), "Web-сайт: " + MakerWebAddress());
    EXPECT_EQ(frmAbout->Label4.Caption(), "E-mail: " + MakerMailAddress());
    EXPECT_EQ(frmAbout->Button1.Caption(), "ОК");

    frmAbout->Label3.UserClick();
    frmAbout->Label4.UserClick();
    EXPECT_EQ(platform.openedDocuments,
              (std::vector<std::string>{MakerWebAddress(), "mailto:" + MakerMailAddress()}));
    EXPECT_TRUE(frmAbout->Visible());
    EXPECT_FALSE(frmAbout->UserKeyDown(TKey::Escape, 0));
}

TEST_F(AboutDialogTest, ALinkIsRedOnlyWhileThePointerIsOverIt) {
    StartProgram();
    TLabel& web = frmAbout->Label3;
    TLabel& mail = frmAbout->Label4;
    EXPECT_EQ(web.Font().Color, clBlue);
    EXPECT_TRUE(web.Font().Underline);
    EXPECT_EQ(web.Cursor, TCursor::crHandPoint);
    web.UserMouseEnter();
    EXPECT_EQ(web.Font().Color, clRed);
    EXPECT_EQ(mail.Font().Color, clBlue);
    web.UserClick();
    EXPECT_EQ(web.Font().Color, clRed);
    web.UserMouseLeave();
    EXPECT_EQ(web.Font().Color, clBlue);
    mail.UserMouseEnter();
    EXPECT_EQ(mail.Font().Color, clRed);
    mail.UserMouseLeave();
    EXPECT_EQ(mail.Font().Color, clBlue);
}

}  // namespace
