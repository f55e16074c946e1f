// The About dialog: its controls, the link highlight and the links handed to the shell.
#include "forms/background.h"

#include "platform/Application.h"
#include "platform/SessionApi.h"

#ifndef SEKUNDAR_DEVELOPER
#define SEKUNDAR_DEVELOPER "Команда Sekundar"
#endif
#ifndef SEKUNDAR_WEB
#define SEKUNDAR_WEB "https://sekundar.example.org"
#endif
#ifndef SEKUNDAR_MAIL
#define SEKUNDAR_MAIL "sekundar@example.org"
#endif

std::string DeveloperName() {
    return SEKUNDAR_DEVELOPER;
}
std::string MakerWebAddress() {
    return SEKUNDAR_WEB;
}
std::string MakerMailAddress() {
    return SEKUNDAR_MAIL;
}

TfrmAbout* frmAbout = nullptr;

namespace {

constexpr TFont kLinkFont{clBlue, true};
constexpr TFont kHotLinkFont{clRed, true};

}  // namespace

TfrmAbout::TfrmAbout()
    : TForm("TfrmAbout", "О программе", 352, 135, 234, 152, true, TPosition::poDesigned),
      Image1(this, 8, 8, 32, 32),
      Label1(this, 56, 8, 169, 26, "Счетчик времени проведенного в интернете "),
      Label2(this, 8, 48, 212, 13, "Разработчик: " + DeveloperName()),
      Button1(this, 64, 120, 105, 25, "ОК"),
      Label3(this, 16, 72, 160, 13, "Web-сайт: " + MakerWebAddress()),
      Label4(this, 16, 96, 100, 13, "E-mail: " + MakerMailAddress()) {
    Label1.WordWrap = true;
    Button1.TabOrder = 0;
    for (TLabel* link : {&Label3, &Label4}) {
        link->Cursor = TCursor::crHandPoint;
        link->SetFont(kLinkFont);
    }
    OnShow = [this](TObject* s) { FormShow(s); };
    Button1.OnClick = [this](TObject* s) { Button1Click(s); };
    Label3.OnClick = [this](TObject* s) { Label3Click(s); };
    Label4.OnClick = [this](TObject* s) { Label4Click(s); };
    Label3.OnMouseEnter = [this](TObject* s) { Label3MouseEnter(s); };
    Label3.OnMouseLeave = [this](TObject* s) { Label3MouseLeave(s); };
    Label4.OnMouseEnter = [this](TObject* s) { Label4MouseEnter(s); };
    Label4.OnMouseLeave = [this](TObject* s) { Label4MouseLeave(s); };
}

void TfrmAbout::FormShow(TObject*) {
    Image1.SetIcon(Application.Icon());
    Label3.SetCaption("Web-сайт: " + MakerWebAddress());
    Label2.SetCaption("Разработчик: " + DeveloperName());
}

void TfrmAbout::Button1Click(TObject*) {
    Close();
}

void TfrmAbout::Label3Click(TObject*) {
    PlatformSession().OpenDocument(MakerWebAddress());
}

void TfrmAbout::Label4Click(TObject*) {
    PlatformSession().OpenDocument("mailto:" + MakerMailAddress());
}

void TfrmAbout::Label3MouseEnter(TObject*) {
    Label3.SetFont(kHotLinkFont);
}
void TfrmAbout::Label3MouseLeave(TObject*) {
    Label3.SetFont(kLinkFont);
}
void TfrmAbout::Label4MouseEnter(TObject*) {
    Label4.SetFont(kHotLinkFont);
}
void TfrmAbout::Label4MouseLeave(TObject*) {
    Label4.SetFont(kLinkFont);
}
