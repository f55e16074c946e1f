// TApplication: the forms, the message loop, message boxes and the default error report.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"

class TApplication {
  public:
    std::string Title = "Sekundar";
    bool ShowMainForm = true;

    void Initialize() {}
    TForm* MainForm() const { return mainForm_; }

    // Creates a form; the reference is set before the form's creation handler runs, and the
    // first form created becomes the main form.
    template <class T>
    void CreateForm(T*& reference) {
        auto form = std::make_unique<T>();
        reference = form.get();
        Adopt(std::move(form));
        reference->DoCreate();
    }

    // Shows the main form unless ShowMainForm was cleared, then runs the message loop.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // A modal message box owned by the application; returns the button pressed.
    TMsgBoxAnswer MessageBox(const std::string& text, const std::string& caption, TMsgBoxKind kind);

    // The default error report: an error box captioned with the title.
    void ShowException(const std::exception& error);

    // Runs an event handler that the platform delivered. The program's exceptions end there
    // and are reported; none travels on into the platform.
    void Dispatch(const std::function<void()>& handler) noexcept;

    IconHandle Icon() const;
    std::string ExeName() const;

    // Bookkeeping the forms report to.
    void FormVisibilityChanged();
    const std::vector<std::unique_ptr<TForm>>& Forms() const { return forms_; }

    // Destroys every form and clears the state, as at the end of the process: first every
    // form's windows, while all objects still exist to answer what the window system sends as
    // they go, then the forms, the last created first.
    void Shutdown();

  private:
    void Adopt(std::unique_ptr<TForm> form);

    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::vector<std::string> openErrorTexts_;
};

extern TApplication Application;

// The text the error report shows: the message, with a full stop when its last character
// sorts after '.'.
std::string ErrorReportText(const std::string& message);
