// TApplication: form bookkeeping, the message loop and message boxes.
#include "platform/Application.h"

#include <algorithm>

#include "platform/SessionApi.h"
#include "platform/WindowApi.h"

TApplication Application;

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    if (mainForm_ == nullptr)
        mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::Run() {
    if (ShowMainForm && mainForm_ != nullptr)
        Dispatch([this] { mainForm_->Show(); });
    if (!terminated_)
        PlatformWindows().RunMessageLoop();
}

void TApplication::Terminate() {
    if (terminated_)
        return;
    terminated_ = true;
    if (OnTerminate)
        OnTerminate();
    PlatformWindows().PostQuit();
}

TMsgBoxAnswer TApplication::MessageBox(const std::string& text, const std::string& caption,
                                       TMsgBoxKind kind) {
    return PlatformWindows().MessageBox(nullptr, text, caption, kind);
}

IconHandle TApplication::Icon() const {
    return PlatformSession().ApplicationIcon();
}

std::string TApplication::ExeName() const {
    return PlatformSession().ExeName();
}

void TApplication::FormVisibilityChanged() {
    const bool anyVisible =
        std::any_of(forms_.begin(), forms_.end(), [](const auto& form) { return form->Visible(); });
    PlatformWindows().SetTaskbarButton(anyVisible, Title);
}

void TApplication::Shutdown() {
    for (auto form = forms_.rbegin(); form != forms_.rend(); ++form)
        (*form)->DestroyHandle();
    while (!forms_.empty())
        forms_.pop_back();
    mainForm_ = nullptr;
    terminated_ = false;
    ShowMainForm = true;
    OnTerminate = nullptr;
    EventDispatcher.Reset();
}
