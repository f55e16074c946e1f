// TApplication: form bookkeeping, the message loop, message boxes and the error report.
#include "platform/Application.h"

#include <algorithm>

#include "platform/Backend.h"

TApplication Application;

std::string ErrorReportText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    if (mainForm_ == nullptr)
        mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::Run() {
    if (ShowMainForm && mainForm_ != nullptr)
        Dispatch([this] { mainForm_->Show(); });
    if (!terminated_)
        Platform().RunMessageLoop();
}

void TApplication::Terminate() {
    if (terminated_)
        return;
    terminated_ = true;
    Platform().PostQuit();
}

TMsgBoxAnswer TApplication::MessageBox(const std::string& text, const std::string& caption,
                                       TMsgBoxKind kind) {
    return Platform().MessageBox(nullptr, text, caption, kind);
}

// A box whose text is already on screen is not opened a second time.
void TApplication::ShowException(const std::exception& error) {
    const std::string text = ErrorReportText(error.what());
    if (std::find(openErrorTexts_.begin(), openErrorTexts_.end(), text) != openErrorTexts_.end())
        return;
    openErrorTexts_.push_back(text);
    try {
        MessageBox(text, Title, TMsgBoxKind::Error);
    } catch (...) {
        openErrorTexts_.pop_back();
        throw;
    }
    openErrorTexts_.erase(std::find(openErrorTexts_.begin(), openErrorTexts_.end(), text));
}

void TApplication::Dispatch(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        try {
            ShowException(error);
        } catch (...) {
            // Nothing can be reported any more; the loop goes on.
        }
    } catch (...) {
        // Not one of the program's errors; it must not reach the platform either.
    }
}

IconHandle TApplication::Icon() const {
    return Platform().ApplicationIcon();
}

std::string TApplication::ExeName() const {
    return Platform().ExeName();
}

void TApplication::FormVisibilityChanged() {
    const bool anyVisible =
        std::any_of(forms_.begin(), forms_.end(), [](const auto& form) { return form->Visible(); });
    Platform().SetTaskbarButton(anyVisible, Title);
}

void TApplication::Shutdown() {
    for (auto form = forms_.rbegin(); form != forms_.rend(); ++form)
        (*form)->DestroyHandle();
    while (!forms_.empty())
        forms_.pop_back();
    mainForm_ = nullptr;
    terminated_ = false;
    ShowMainForm = true;
    openErrorTexts_.clear();
}
