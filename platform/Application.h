// TApplication: the forms, the message loop, message boxes and the title of the error report.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dispatcher.h"
#include "platform/Forms.h"

class TApplication : public TFormHost {
  public:
    TApplication() { SetFormHost(this); }

    // The title is the dispatcher's: its error report is captioned with it.
    std::string& Title = EventDispatcher.Title;
    bool ShowMainForm = true;
    // Runs once, when the application starts to end: before the message loop stops, while
    // every window still answers.
    std::function<void()> OnTerminate;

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
    void Terminate() override;
    bool Terminated() const { return terminated_; }

    // A modal message box owned by the application; returns the button pressed.
    TMsgBoxAnswer MessageBox(const std::string& text, const std::string& caption, TMsgBoxKind kind);

    // The default error report: an error box captioned with the title.
    void ShowException(const std::exception& error) { EventDispatcher.ShowException(error); }

    // Runs an event handler that the platform delivered, through the dispatcher.
    void Dispatch(const std::function<void()>& handler) noexcept {
        EventDispatcher.Dispatch(handler);
    }

    IconHandle Icon() const;
    std::string ExeName() const;

    // Bookkeeping the forms report to.
    void FormVisibilityChanged() override;
    bool IsMainForm(const TForm& form) const override { return mainForm_ == &form; }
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
};

extern TApplication Application;
