// The main window, TformMain: a view of the meter; the methods live in frmMain*.cpp by job.
#pragma once

#include <string>

#include "core/Meter.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/Timer.h"
#include "platform/TrayIcon.h"

// The class and title by which a second copy finds the running one.
inline const std::string kMainWindowClass = "TformMain";
inline const std::string kMainWindowTitle = "Sekundar - счетчик времени в интернете";

// What the user did to the tray icon.
enum class TTrayIconAction { Activate, MenuRequest, NotificationClick };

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
    // The statistics window's entries: a button of the window and an item of the tray menu.
    TButton Button5;
    TMenuItem N6;

    // The counters this window shows; the settings dialog is given it too.
    TMeter Meter;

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
    void Button5Click(TObject* sender);
    void N6Click(TObject* sender);
    void TrayIconMessage(TTrayIconAction action);

    // Settings store, through the meter.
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
};

extern TformMain* formMain;
