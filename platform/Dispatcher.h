// The exception boundary that every event handler runs through, and the default error report.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

class TDispatcher {
  public:
    // The caption of the error report: the application's title.
    std::string Title = "Sekundar";

    // Runs an event handler that the platform delivered. The program's exceptions end there
    // and are reported; none travels on into the platform.
    void Dispatch(const std::function<void()>& handler) noexcept;

    // The default error report: an error box captioned with the title.
    void ShowException(const std::exception& error);

    // Forgets the reports on screen, as at the end of the process.
    void Reset();

  private:
    std::vector<std::string> openErrorTexts_;
};

// The one dispatcher of the process.
extern TDispatcher EventDispatcher;

// The text the error report shows: the message, with a full stop when its last character
// sorts after '.'.
std::string ErrorReportText(const std::string& message);
