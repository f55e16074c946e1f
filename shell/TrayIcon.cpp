// The notification-area icon: adding, tooltip changes, removal, mouse messages and the menu.
#include "forms/frmMain.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/SysUtils.h"

namespace {

constexpr std::uint32_t kIconId = 1;
constexpr std::uint32_t kIconFlags = 7;  // message, icon and tip
constexpr std::uint32_t kTrayMessage = 1024 + 100;
constexpr std::intptr_t kLeftDoubleClick = 515;
constexpr std::intptr_t kRightButtonUp = 517;
constexpr std::size_t kTipCharacters = 63;
constexpr unsigned kIconRetryInterval = 5000;

// The first `limit` characters of a UTF-8 text; the tooltip field holds no more.
std::string FirstCharacters(const std::string& text, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (lead && count++ == limit)
            return text.substr(0, i);
    }
    return text;
}

NotifyIconData IconRecord(TformMain& form, const std::string& tip) {
    NotifyIconData data;
    data.window = form.Handle();
    data.id = kIconId;
    data.flags = kIconFlags;
    data.callbackMessage = kTrayMessage;
    data.icon = Application.Icon();
    data.tip = tip;
    return data;
}

}  // namespace

void TformMain::WireTrayIcon() {
    SetMessageHandler(kTrayMessage,
                      [this](std::uintptr_t, std::intptr_t lParam) { TrayIconMessage(lParam); });
    // The shell announces a restart of the task bar; the icon must then be added again.
    SetMessageHandler(Platform().RegisterWindowMessage("TaskbarCreated"),
                      [this](std::uintptr_t, std::intptr_t) { TaskbarCreated(); });
    iconRetryTimer_.SetEnabled(false);
    iconRetryTimer_.SetInterval(kIconRetryInterval);
    iconRetryTimer_.OnTimer = [this](TObject* sender) { RetryAddIcon(sender); };
}

bool TformMain::AddIconWithTip(const std::string& tip) {
    lastTip_ = FirstCharacters(tip, kTipCharacters);
    iconAdded_ = Platform().ShellNotifyIcon(NIM_ADD_OP, IconRecord(*this, lastTip_));
    // At logon the shell may not be ready yet: try again until it takes the icon.
    iconRetryTimer_.SetEnabled(!iconAdded_);
    return iconAdded_;
}

void TformMain::AddIcon() {
    AddIconWithTip("Время в Интернете ");
}

void TformMain::ModifyTip(const std::string& tip) {
    lastTip_ = FirstCharacters(tip, kTipCharacters);
    if (iconAdded_)
        Platform().ShellNotifyIcon(NIM_MODIFY_OP, IconRecord(*this, lastTip_));
}

void TformMain::TaskbarCreated() {
    AddIconWithTip(lastTip_);
}

void TformMain::RetryAddIcon(TObject*) {
    AddIconWithTip(lastTip_);
}

void TformMain::FormClose(TObject*, TCloseAction&) {
    iconRetryTimer_.SetEnabled(false);
    Platform().ShellNotifyIcon(NIM_DELETE_OP, IconRecord(*this, {}));
    iconAdded_ = false;
}

void TformMain::TrayIconMessage(std::intptr_t lParam) {
    if (lParam == kLeftDoubleClick) {
        Show();
    } else if (lParam == kRightButtonUp) {
        const TPoint at = Mouse.CursorPos();
        PopupMenu.Owner = Handle();
        PopupMenu.Popup(at.x, at.y);
    }
}

void TformMain::PopupMenuPopup(TObject*) {
    Platform().SetForegroundWindow(formMain->Handle());
}

void TformMain::N1Click(TObject*) {
    Show();
}

void TformMain::N3Click(TObject*) {
    Close();
}
