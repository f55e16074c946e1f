// The About dialog: the program's icon, its description and the maker's links.
#pragma once

#include <string>

#include "platform/Controls.h"
#include "platform/Forms.h"

// Build settings with the project's own defaults.
std::string DeveloperName();
std::string MakerWebAddress();
std::string MakerMailAddress();

class TfrmAbout : public TForm {
  public:
    TfrmAbout();

    TImage Image1;
    TLabel Label1;
    TLabel Label2;
    TButton Button1;
    TLabel Label3;
    TLabel Label4;

    void FormShow(TObject* sender);
    void Button1Click(TObject* sender);
    void Label3Click(TObject* sender);
    void Label4Click(TObject* sender);
    void Label3MouseEnter(TObject* sender);
    void Label3MouseLeave(TObject* sender);
    void Label4MouseEnter(TObject* sender);
    void Label4MouseLeave(TObject* sender);
};

extern TfrmAbout* frmAbout;
