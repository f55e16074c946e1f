// The message loops, keyboard routing, modal showing and message boxes.
#include "platform/Application.h"
#include "platform/win32/Meanings.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Backend.h"
#include "platform/win32/WindowPeers.h"

namespace {

TShiftState ShiftStateOf(const MSG& message) {
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= ssCtrl;
    // Bit 29 of a system key message: Alt was down when the key was pressed.
    const bool altContext = message.message == WM_SYSKEYDOWN && (message.lParam & (1 << 29)) != 0;
    if (GetKeyState(VK_MENU) < 0 || altContext)
        shift |= ssAlt;
    if (GetKeyState(VK_LBUTTON) < 0)
        shift |= ssLeft;
    if (GetKeyState(VK_RBUTTON) < 0)
        shift |= ssRight;
    if (GetKeyState(VK_MBUTTON) < 0)
        shift |= ssMiddle;
    return shift;
}

TKey KeyOf(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_TAB:
            return TKey::Tab;
        case VK_ESCAPE:
            return TKey::Escape;
        case VK_F4:
            return TKey::F4;
        default:
            return TKey::Other;
    }
}

}  // namespace

// Keys reach the form before the focused control: its key handlers, Tab, the cancel button
// and Alt+F4 are the toolkit's. A key that the form used up never reaches the control.
bool Win32Backend::RouteKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return false;
    TForm* form = FormOf(GetAncestor(message.hwnd, GA_ROOT));
    if (form == nullptr || ControlTakesKey(message.hwnd, message.wParam))
        return false;
    const TShiftState shift = ShiftStateOf(message);
    if (form->UserKeyDown(KeyOf(message.wParam), shift))
        return true;
    // Enter presses the button that has the focus, as in any dialog.
    auto* button = dynamic_cast<TButton*>(form->ActiveControl);
    if (message.wParam == VK_RETURN && (shift & (ssShift | ssCtrl | ssAlt)) == 0 &&
        button != nullptr && WindowOf(*button) == message.hwnd) {
        button->UserClick();
        return true;
    }
    return false;
}

void Win32Backend::ProcessMessage(MSG& message) {
    if (RouteKey(message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void Win32Backend::RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        ProcessMessage(message);
}

void Win32Backend::RunModalLoop(const TForm& form) {
    MSG message;
    while (form.ModalResult == mrNone && !Application.Terminated()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The quit belongs to the outer loop as well: put it back for it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got < 0)
            return;
        ProcessMessage(message);
    }
}

void Win32Backend::PostQuit() {
    PostQuitMessage(0);
}

void Win32Backend::EnableOtherForms(const TForm& modal, bool enable) {
    if (!enable) {
        ModalState state;
        state.previouslyActive = GetActiveWindow();
        for (const auto& [window, form] : forms_) {
            if (form != &modal && IsWindowVisible(window) && IsWindowEnabled(window)) {
                EnableWindow(window, FALSE);
                state.disabled.push_back(window);
            }
        }
        modalStates_[&modal] = std::move(state);
        return;
    }
    const auto found = modalStates_.find(&modal);
    if (found == modalStates_.end())
        return;
    const ModalState state = std::move(found->second);
    modalStates_.erase(found);
    for (HWND window : state.disabled)
        EnableWindow(window, TRUE);
    // The hidden modal form took the activation with it; give it back to the window that had
    // it before, as long as that one is still on screen.
    HWND previous = state.previouslyActive;
    if (FormOf(previous) != nullptr && IsWindowVisible(previous) && IsWindowEnabled(previous))
        ::SetForegroundWindow(previous);
}

HWND Win32Backend::DialogOwner(TForm* owner) {
    HWND ownerWindow = owner != nullptr ? reinterpret_cast<HWND>(owner->Handle()) : nullptr;
    if (ownerWindow == nullptr) {
        HWND active = GetActiveWindow();
        ownerWindow = FormOf(active) != nullptr ? active : ApplicationWindow();
    }
    // A dialog enables its owner when it closes, whatever state it found it in. An owner that a
    // modal form has disabled (the tray activates the main window under it) would be freed
    // from that form, so the dialog goes over the form that is still usable.
    if (!IsWindowEnabled(ownerWindow)) {
        if (HWND usable = FormToActivate())
            ownerWindow = usable;
    }
    return ownerWindow;
}

std::vector<HWND> Win32Backend::DisableFormsBut(HWND owner) {
    std::vector<HWND> disabled;
    for (const auto& [window, form] : forms_) {
        if (window != owner && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            disabled.push_back(window);
        }
    }
    return disabled;
}

// As a task-modal box: every form but the owner is disabled while the box is open. The box
// disables its owner itself and hands the activation back to it when it closes.
TMsgBoxAnswer Win32Backend::MessageBox(TForm* owner, const std::string& text,
                                       const std::string& caption, TMsgBoxKind kind) {
    HWND ownerWindow = DialogOwner(owner);
    const std::vector<HWND> disabled = DisableFormsBut(ownerWindow);
    const int answer =
        MessageBoxW(ownerWindow, Wide(text).c_str(), Wide(caption).c_str(), MessageBoxFlags(kind));
    for (HWND window : disabled)
        EnableWindow(window, TRUE);
    return MessageBoxAnswer(answer);
}
