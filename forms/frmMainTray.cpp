// The main window's tray icon: adding it, its tooltip, removal, the user's actions and the menu.
#include "forms/frmMain.h"
#include "platform/SysUtils.h"

void TformMain::AddIcon() {
    TrayIcon.Add("Время в Интернете ");
}

void TformMain::ModifyTip(const std::string& tip) {
    TrayIcon.SetTip(tip);
}

void TformMain::FormClose(TObject*, TCloseAction&) {
    TrayIcon.Remove();
}

void TformMain::TrayIconMessage(TTrayIconAction action) {
    switch (action) {
        // A click on the card's warning opens the window that shows the card.
        case TTrayIconAction::Activate:
        case TTrayIconAction::NotificationClick:
            Show();
            break;
        case TTrayIconAction::MenuRequest: {
            const TPoint at = Mouse.CursorPos();
            PopupMenu.Popup(at.x, at.y);
            break;
        }
    }
}

void TformMain::PopupMenuPopup(TObject*) {
    BringToFront();
}

void TformMain::N1Click(TObject*) {
    Show();
}

void TformMain::N3Click(TObject*) {
    Close();
}
