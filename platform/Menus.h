// TPopupMenu and TMenuItem: the tray menu as a model that the backend shows natively.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Peers.h"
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
    TPopupMenu();
    ~TPopupMenu() override;

    // Items are added before the backend's menu is made (see Peer).
    void Add(TMenuItem& item);
    const std::vector<TMenuItem*>& Items() const { return items_; }

    // Runs before the menu opens, however it is opened.
    TNotifyEvent OnPopup;
    // Runs OnPopup, shows the menu at (x, y), runs the chosen item's handler and returns when
    // the menu has closed.
    void Popup(int x, int y);

    TForm* Owner = nullptr;  // the form that the menu belongs to; null: the application

    // The backend's menu with these items, made at the first request: a panel that draws the
    // menu itself gets it ahead of time.
    MenuPeer& Peer();

    // Events of a menu that the desktop opened by itself, as the backend delivers them; each
    // runs through the application's dispatcher.
    void UserPopup();
    void UserChoose(int index);

  private:
    void Choose(int index);

    std::vector<TMenuItem*> items_;
    std::unique_ptr<MenuPeer> peer_;
};
