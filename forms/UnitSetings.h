// The settings dialog: the meter's tariff mode and counters set by hand.
#pragma once

#include "core/Meter.h"
#include "platform/Controls.h"
#include "platform/Forms.h"

class TfrmSetings : public TForm {
  public:
    TfrmSetings();

    TGroupBox GroupBox1;
    TRadioButton RadioButton2;
    TButton Button1;
    TButton Button2;
    TPanel Panel1;
    TLabel Label1;
    TDateTimePicker DateTimePicker1;
    TPanel Panel2;
    TLabel Label2;
    TDateTimePicker DateTimePicker2;
    TLabel Label3;
    TLabel Label4;
    TDateTimePicker DateTimePicker3;
    TLabel Label5;
    TRadioButton RadioButton1;

    // The meter whose settings the dialog shows and stores; set before the dialog is shown.
    TMeter* Meter = nullptr;

    void FormShow(TObject* sender);
    void GetSetings();
    void SaveSetings();
    void Button1Click(TObject* sender);
    void Button2Click(TObject* sender);
    void RadioButton1Click(TObject* sender);
    void RadioButton2Click(TObject* sender);
};

extern TfrmSetings* frmSetings;
