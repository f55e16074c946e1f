// TPopupMenu and TMenuItem: the tray menu, opened at a screen point.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"

class TForm;

class TMenuItem : public TObject {
  public:
    explicit TMenuItem(std::string caption) : caption_(std::move(caption)) {}
    const std::string& Caption() const { return caption_; }
    TNotifyEvent OnClick;
    void Click();

  private:
    std::string caption_;
};

class TPopupMenu : public TObject {
  public:
    void Add(TMenuItem& item) { items_.push_back(&item); }
    TNotifyEvent OnPopup;
    // Runs OnPopup, shows the menu at (x, y), runs the chosen item's handler and returns when
    // the menu has closed.
    void Popup(int x, int y);

    TForm* Owner = nullptr;  // the form that the menu belongs to; null: the application

  private:
    std::vector<TMenuItem*> items_;
};
