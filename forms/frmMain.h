// The main window, TformMain: its controls and handlers; the methods live in frmMain*.cpp by job.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/Timer.h"
#include "platform/TrayIcon.h"

// The class and title by which a second copy finds the running one.
inline const std::string kMainWindowClass = "TformMain";
inline const std::string kMainWindowTitle = "Sekundar - счетчик времени в интернете";

// What the user did to the tray icon.
enum class TTrayIconAction { Activate, MenuRequest };

class TformMain : public TForm {
  public:
    TformMain();

    TButton Button1;
    TButton Button2;
    TLabel Label1;
    TButton Button3;
    TTimer Timer1;
    TPopupMenu PopupMenu;
    TMenuItem N1;
    TMenuItem N2;
    TMenuItem N3;
    TMenuItem N4;
    TCheckBox CheckBox1;
    TButton Button4;
    TMenuItem N5;
    TPanel Panel1;
    TLabel Label2;
    TLabel Label3;
    TLabel Label4;
    TLabel Label5;
    TLabel Label6;
    TLabel Label7;
    TLabel Label8;
    TLabel Label9;
    TTrayIcon TrayIcon;

    TDateTime FInetTime = 0;
    TDateTime FCardAllTime = 0;
    TDateTime FCardNowTime = 0;
    bool FCardMode = false;

    // Window events.
    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void Button1Click(TObject* sender);
    void Button1KeyDown(TObject* sender, TKey& key, TShiftState shift);
    void Button2Click(TObject* sender);
    void Button3Click(TObject* sender);
    void Button4Click(TObject* sender);
    void CheckBox1Click(TObject* sender);
    void Timer1Timer(TObject* sender);
    void PopupMenuPopup(TObject* sender);
    void N1Click(TObject* sender);
    void N3Click(TObject* sender);
    void N4Click(TObject* sender);
    void N5Click(TObject* sender);
    void TrayIconMessage(TTrayIconAction action);

    // Settings store.
    void GetProgSetings();
    TDateTime GetRegTime();
    void GetCardTime();
    void SaveTime(const std::string& name, TDateTime value);

    // Display.
    void ShowTime(TDateTime value);
    void ShowCardTime();
    void InternetType(bool card);

    // Tray icon.
    void AddIcon();
    void ModifyTip(const std::string& tip);

    bool IsConnected();

  private:
    // Stores the counter the tick advanced; a failure streak is reported once.
    // False when the save failed again in a streak that was already reported.
    bool SaveTickCounter(const std::string& name, TDateTime value);

    // Whether the stored counters were read since the last failure to read them: a counter
    // that could not be read is neither advanced nor saved, so its stored value survives.
    bool inetTimeLoaded_ = false;
    bool cardNowTimeLoaded_ = false;
    bool saveFailureReported_ = false;
};

extern TformMain* formMain;
