// The headless backend's scripted answers and records.
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/InputPeers.h"
#include "platform/Menus.h"
#include "platform/PaintBox.h"
#include "platform/Timer.h"
#include "platform/headless/HeadlessControlPeer.h"
#include "platform/headless/HeadlessListView.h"

HeadlessBackend& Headless() {
    static HeadlessBackend backend;
    return backend;
}

WindowApi& PlatformWindows() {
    return Headless();
}

ConnectionApi& PlatformConnection() {
    return Headless();
}

SessionApi& PlatformSession() {
    return Headless();
}

RegistryApi& PlatformRegistry() {
    return Headless().registry;
}

LaunchAtLogin& PlatformLaunchAtLogin() {
    return Headless().StartAtLogin();
}

FileApi& PlatformFiles() {
    return Headless();
}

void HeadlessBackend::Reset() {
    registry.Clear();
    launchAtLoginInUse = &launchAtLogin;
    probeResult = true;
    connection = ConnectionState{};
    timeFormat = TimeFormat{};
    decimalSeparator = ",";
    clock = kFirstMoment;
    zone = nullptr;
    desktop = {1024, 768};
    cursor = {600, 740};
    cursorFails = false;
    exeName = "C:\\Program Files\\Sekundar\\Sekundar.exe";
    arguments.clear();
    instanceCheckFails = false;
    instanceClaimed = false;
    instanceLetGoAfter.reset();
    instanceWaits.clear();
    messageBoxAnswers.clear();
    popupChoices.clear();
    saveDialogAnswers.clear();
    files.clear();
    fileWriteResults.clear();
    messageBoxes.clear();
    popups.clear();
    saveDialogs.clear();
    fileWrites = 0;
    trayCalls.clear();
    notifications.clear();
    trayMenu = nullptr;
    activations.clear();
    openedDocuments.clear();
    bringToFrontCalls.clear();
    quitPosted = false;
    taskbarButton = false;
    probeCalls = 0;
    disabledForms_.clear();
    repaintPending_.clear();
}

void HeadlessBackend::AnswerNext(TMsgBoxAnswer answer) {
    messageBoxAnswers.push_back([answer](const MessageBoxCall&) { return answer; });
}

void HeadlessBackend::SetOnline(bool online) {
    probeResult = true;
    connection = ConnectionState{};
    connection.modem = online;
}

bool HeadlessBackend::QueryConnectionState(ConnectionState& state) {
    ++probeCalls;
    state = connection;
    return probeResult;
}

class HeadlessFormPeer : public FormPeer {
  public:
    HeadlessFormPeer(HeadlessBackend& backend, TForm& form, WindowHandle handle)
        : backend_(backend), form_(form), handle_(handle) {
        backend_.windows_[handle_] = &form_;
        backend_.shown_[handle_] = false;
    }
    ~HeadlessFormPeer() override {
        backend_.windows_.erase(handle_);
        backend_.shown_.erase(handle_);
    }
    void SetBounds(int, int, int, int) override {}
    void SetVisible(bool visible) override { backend_.shown_[handle_] = visible; }
    void SetCaption(const std::string&) override {}
    void SetEnabled(bool) override {}
    void SetFocus() override {}
    WindowHandle Handle() override { return handle_; }
    void BringToFront() override { backend_.bringToFrontCalls.push_back(handle_); }
    bool RunModalLoop() override { return false; }

  private:
    HeadlessBackend& backend_;
    TForm& form_;
    WindowHandle handle_;
};

class HeadlessTimerPeer : public TimerPeer {
  public:
    HeadlessTimerPeer(HeadlessBackend& backend, TTimer& timer) : backend_(backend), timer_(timer) {
        backend_.timers_.push_back(&timer_);
    }
    ~HeadlessTimerPeer() override { std::erase(backend_.timers_, &timer_); }
    void Restart() override {}

  private:
    HeadlessBackend& backend_;
    TTimer& timer_;
};

// The menu as a panel that draws it would hold it; opened at a point, it answers from the
// script.
class HeadlessMenuPeer : public MenuPeer {
  public:
    HeadlessMenuPeer(HeadlessBackend& backend, TPopupMenu& menu) : backend_(backend), menu_(menu) {}
    TPopupMenu& Menu() const { return menu_; }
    int Popup(int x, int y) override {
        std::vector<std::string> captions;
        for (const TMenuItem* item : menu_.Items())
            captions.push_back(item->Caption());
        backend_.popups.push_back({captions, x, y, menu_.Owner});
        if (backend_.popupChoices.empty())
            return -1;
        const auto choose = std::move(backend_.popupChoices.front());
        backend_.popupChoices.pop_front();
        return choose(backend_.popups.back());
    }

  private:
    HeadlessBackend& backend_;
    TPopupMenu& menu_;
};

std::unique_ptr<MenuPeer> HeadlessBackend::CreateMenuPeer(TPopupMenu& menu) {
    return std::make_unique<HeadlessMenuPeer>(*this, menu);
}

class HeadlessTrayIconPeer : public TrayIconPeer {
  public:
    HeadlessTrayIconPeer(HeadlessBackend& backend, WindowHandle owner)
        : backend_(backend), owner_(owner) {}
    void Add(const std::string& tip) override { Record(TrayCall::Op::Add, tip); }
    void SetTip(const std::string& tip) override { Record(TrayCall::Op::SetTip, tip); }
    void Remove() override { Record(TrayCall::Op::Remove, {}); }
    void SetMenu(MenuPeer& menu) override {
        backend_.trayMenu = &static_cast<HeadlessMenuPeer&>(menu).Menu();
    }
    void ShowNotification(const std::string& title, const std::string& text) override {
        backend_.notifications.push_back({title, text, owner_});
    }

  private:
    void Record(TrayCall::Op op, const std::string& tip) {
        backend_.trayCalls.push_back({op, tip, owner_});
    }
    HeadlessBackend& backend_;
    WindowHandle owner_;
};

std::unique_ptr<TrayIconPeer> HeadlessBackend::CreateTrayIconPeer(TrayIconEvents&,
                                                                  WindowHandle owner) {
    return std::make_unique<HeadlessTrayIconPeer>(*this, owner);
}

std::unique_ptr<FormPeer> HeadlessBackend::CreateFormPeer(TForm& form) {
    return std::make_unique<HeadlessFormPeer>(*this, form, nextWindow_++);
}

// A paint box on screen notes that it wants painting.
class HeadlessPaintBoxPeer : public HeadlessControlPeer, public PaintBoxPeer {
  public:
    HeadlessPaintBoxPeer(HeadlessBackend& backend, TPaintBox& box) : backend_(backend), box_(box) {}
    ~HeadlessPaintBoxPeer() override { backend_.repaintPending_.erase(&box_); }
    void Invalidate() override { backend_.repaintPending_.insert(&box_); }
    void SetAccessibleText(const std::string&, const std::string&) override {}

  private:
    HeadlessBackend& backend_;
    TPaintBox& box_;
};

// A paint box and a list view keep a record of their own; every other control's state is the
// toolkit's.
std::unique_ptr<ControlPeer> HeadlessBackend::CreateControlPeer(TControl& control) {
    switch (control.Kind()) {
        case ControlKind::PaintBox:
            return std::make_unique<HeadlessPaintBoxPeer>(*this, static_cast<TPaintBox&>(control));
        case ControlKind::ListView:
            return std::make_unique<HeadlessListView>(static_cast<TListView&>(control));
        default:
            return nullptr;
    }
}

std::vector<CanvasCall> HeadlessBackend::Paint(TPaintBox& box) {
    repaintPending_.erase(&box);
    RecordingCanvas canvas;
    box.UserPaint(canvas);
    box.ReportPaintError();
    return std::move(canvas.calls);
}

std::unique_ptr<TimerPeer> HeadlessBackend::CreateTimerPeer(TTimer& timer) {
    return std::make_unique<HeadlessTimerPeer>(*this, timer);
}

// A dialog frame with a caption, as the classic look draws it.
TPoint HeadlessBackend::FrameSize(const TForm&) {
    return {6, 25};
}

void HeadlessBackend::FireTimers() {
    const auto timers = timers_;  // a handler may create or free timers
    for (TTimer* timer : timers) {
        if (std::find(timers_.begin(), timers_.end(), timer) != timers_.end() && timer->Enabled())
            timer->Fire();
    }
}

bool HeadlessBackend::WindowShown(WindowHandle window) const {
    const auto found = shown_.find(window);
    return found != shown_.end() && found->second;
}

void HeadlessBackend::ShowFromOutside(WindowHandle window) {
    const auto found = windows_.find(window);
    if (found == windows_.end())
        return;
    shown_[window] = true;
    found->second->UserVisibilityChanged(true);
}

std::optional<std::string> HeadlessBackend::CurrentTip() const {
    std::optional<std::string> tip;
    for (const auto& call : trayCalls) {
        if (call.op == TrayCall::Op::Remove) {
            tip.reset();
        } else {
            tip = call.tip;
        }
    }
    return tip;
}

std::optional<SaveDialogChoice> HeadlessBackend::SaveDialog(TForm* owner,
                                                            const SaveDialogRequest& request) {
    saveDialogs.push_back({request, owner});
    const SaveDialogCall call = saveDialogs.back();
    if (saveDialogAnswers.empty())
        return std::nullopt;
    const auto answer = std::move(saveDialogAnswers.front());
    saveDialogAnswers.pop_front();
    return answer(call);
}

FileWriteResult HeadlessBackend::WriteWholeFile(const std::string& path,
                                                const std::string& content) {
    ++fileWrites;
    FileWriteResult result = FileWriteResult::Written;
    if (!fileWriteResults.empty()) {
        result = fileWriteResults.front();
        fileWriteResults.pop_front();
    }
    if (result == FileWriteResult::Written)
        files[path] = content;
    return result;
}

TMsgBoxAnswer HeadlessBackend::MessageBox(TForm*, const std::string& text,
                                          const std::string& caption, TMsgBoxKind kind) {
    messageBoxes.push_back({text, caption, kind});
    const MessageBoxCall call = messageBoxes.back();
    if (messageBoxAnswers.empty())
        return kind == TMsgBoxKind::Question ? TMsgBoxAnswer::No : TMsgBoxAnswer::Ok;
    const auto answer = std::move(messageBoxAnswers.front());
    messageBoxAnswers.pop_front();
    return answer(call);
}

void HeadlessBackend::SetTaskbarButton(bool visible, const std::string&) {
    taskbarButton = visible;
}

void HeadlessBackend::EnableOtherForms(const TForm& modal, bool enable) {
    for (const auto& [handle, form] : windows_) {
        if (form == &modal)
            continue;
        if (enable) {
            disabledForms_.erase(form);
        } else {
            disabledForms_.insert(form);
        }
    }
}

bool HeadlessBackend::ClaimSingleInstance() {
    if (instanceCheckFails || instanceClaimed)
        return false;
    instanceClaimed = true;
    return true;
}

// The wait cannot block here: the holder lets go within the limit, or not at all.
bool HeadlessBackend::AwaitSingleInstance(std::chrono::milliseconds limit) {
    instanceWaits.push_back(limit);
    if (instanceCheckFails)
        return false;
    if (instanceClaimed && !(instanceLetGoAfter && *instanceLetGoAfter <= limit))
        return false;
    instanceLetGoAfter.reset();
    instanceClaimed = true;
    return true;
}

// The running copy's window system shows the window it finds and brings it forward.
bool HeadlessBackend::ActivateRunningInstance(const std::string& mainWindowClass,
                                              const std::string& mainWindowTitle) {
    activations.emplace_back(mainWindowClass, mainWindowTitle);
    for (const auto& [handle, form] : windows_) {
        if (form->ClassName() == mainWindowClass && form->Caption() == mainWindowTitle) {
            ShowFromOutside(handle);
            bringToFrontCalls.push_back(handle);
            return true;
        }
    }
    return false;
}

TPoint HeadlessBackend::CursorPos() {
    if (cursorFails)
        throw Exception("A call to an OS function failed");
    return cursor;
}
