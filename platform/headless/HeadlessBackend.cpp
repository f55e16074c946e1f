// The headless backend's scripted answers and records.
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>

#include "platform/Exceptions.h"

HeadlessBackend& Headless() {
    static HeadlessBackend backend;
    return backend;
}

Backend& Platform() {
    return Headless();
}

void HeadlessBackend::Reset() {
    registry.Clear();
    probeResult = true;
    connectionFlags = 0;
    timeFormat = TimeFormat{};
    desktop = {1024, 768};
    cursor = {600, 740};
    cursorFails = false;
    exeName = "C:\\Program Files\\Sekundar\\Sekundar.exe";
    arguments.clear();
    failNotifyIconCalls = 0;
    mutexCreateFails = false;
    messageBoxAnswers.clear();
    popupChoices.clear();
    messageBoxes.clear();
    popups.clear();
    notifyIconCalls.clear();
    showWindowCalls.clear();
    foregroundCalls.clear();
    shellExecuteCalls.clear();
    bringToFrontCalls.clear();
    quitPosted = false;
    taskbarButton = false;
    probeCalls = 0;
    mutexes.clear();
    disabledForms_.clear();
}

void HeadlessBackend::AnswerNext(int answer) {
    messageBoxAnswers.push_back([answer](const MessageBoxCall&) { return answer; });
}

void HeadlessBackend::SetOnline(bool online) {
    probeResult = true;
    connectionFlags = online ? 0x01 : 0x00;
}

bool HeadlessBackend::InternetGetConnectedState(std::uint32_t& flags) {
    ++probeCalls;
    flags = connectionFlags;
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
    void Changed(ControlProperty property) override {
        if (property == ControlProperty::Visible)
            backend_.shown_[handle_] = form_.Visible();
    }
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

std::unique_ptr<FormPeer> HeadlessBackend::CreateFormPeer(TForm& form) {
    return std::make_unique<HeadlessFormPeer>(*this, form, nextWindow_++);
}

std::unique_ptr<ControlPeer> HeadlessBackend::CreateControlPeer(TControl&) {
    return nullptr;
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

TForm* HeadlessBackend::FormOf(WindowHandle window) const {
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : found->second;
}

std::optional<std::string> HeadlessBackend::CurrentTip() const {
    std::optional<std::string> tip;
    for (const auto& call : notifyIconCalls) {
        if (call.message == NIM_ADD_OP || call.message == NIM_MODIFY_OP)
            tip = call.data.tip;
        if (call.message == NIM_DELETE_OP)
            tip.reset();
    }
    return tip;
}

int HeadlessBackend::TrackPopupMenu(const std::vector<std::string>& captions, int x, int y,
                                    WindowHandle owner) {
    popups.push_back({captions, x, y, owner});
    if (popupChoices.empty())
        return -1;
    const auto choose = std::move(popupChoices.front());
    popupChoices.pop_front();
    return choose(popups.back());
}

int HeadlessBackend::MessageBox(WindowHandle, const std::string& text, const std::string& caption,
                                unsigned flags) {
    messageBoxes.push_back({text, caption, flags});
    const MessageBoxCall call = messageBoxes.back();
    if (messageBoxAnswers.empty())
        return (flags & 0x0F) == MB_YESNO_FLAG ? ID_NO : ID_OK;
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

MutexResult HeadlessBackend::CreateMutex(const std::string& name, bool) {
    if (mutexCreateFails)
        return {0, 5};
    if (mutexes.contains(name))
        return {0x2A0, 183};
    mutexes.insert(name);
    return {0x2A0, 0};
}

void HeadlessBackend::ReleaseMutex(std::uintptr_t) {}

WindowHandle HeadlessBackend::FindWindow(const std::string& className, const std::string& title) {
    for (const auto& [handle, form] : windows_) {
        if (form->ClassName() == className && form->Caption() == title)
            return handle;
    }
    return 0;
}

void HeadlessBackend::ShowWindow(WindowHandle window, int command) {
    showWindowCalls.emplace_back(window, command);
    if (shown_.contains(window))
        shown_[window] = command != SW_HIDE_CMD;
}

void HeadlessBackend::SetForegroundWindow(WindowHandle window) {
    foregroundCalls.push_back(window);
}

bool HeadlessBackend::ShellNotifyIcon(std::uint32_t message, const NotifyIconData& data) {
    if (failNotifyIconCalls > 0) {
        --failNotifyIconCalls;
        return false;
    }
    notifyIconCalls.push_back({message, data});
    return true;
}

void HeadlessBackend::ShellExecute(WindowHandle, const std::string& operation,
                                   const std::string& file) {
    shellExecuteCalls.emplace_back(operation, file);
}

TPoint HeadlessBackend::CursorPos() {
    if (cursorFails)
        throw Exception("A call to an OS function failed");
    return cursor;
}

std::uint32_t HeadlessBackend::RegisterWindowMessage(const std::string& name) {
    const auto found = registeredMessages_.find(name);
    if (found != registeredMessages_.end())
        return found->second;
    const auto id = static_cast<std::uint32_t>(0xC000 + registeredMessages_.size());
    registeredMessages_[name] = id;
    return id;
}
