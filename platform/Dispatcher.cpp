// The exception boundary: handlers run here, and the program's errors end in the error report.
#include "platform/Dispatcher.h"

#include <algorithm>

#include "platform/WindowApi.h"

TDispatcher EventDispatcher;

std::string ErrorReportText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

// A box whose text is already on screen is not opened a second time.
void TDispatcher::ShowException(const std::exception& error) {
    const std::string text = ErrorReportText(error.what());
    if (std::find(openErrorTexts_.begin(), openErrorTexts_.end(), text) != openErrorTexts_.end())
        return;
    openErrorTexts_.push_back(text);
    try {
        PlatformWindows().MessageBox(nullptr, text, Title, TMsgBoxKind::Error);
    } catch (...) {
        openErrorTexts_.pop_back();
        throw;
    }
    openErrorTexts_.erase(std::find(openErrorTexts_.begin(), openErrorTexts_.end(), text));
}

void TDispatcher::Dispatch(const std::function<void()>& handler) noexcept {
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

void TDispatcher::Reset() {
    openErrorTexts_.clear();
}
