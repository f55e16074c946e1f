// TForm: showing, hiding, modal showing, closing and keyboard handling of a top-level window.
#include "platform/Forms.h"

#include <algorithm>
#include <functional>

#include "platform/Dispatcher.h"
#include "platform/PageControl.h"
#include "platform/TabOrder.h"
#include "platform/WindowApi.h"

namespace {

TFormHost* formHost = nullptr;

}  // namespace

void SetFormHost(TFormHost* host) {
    formHost = host;
}

TForm::TForm(std::string className, std::string caption, int left, int top, int clientWidth,
             int clientHeight, bool systemMenu, TPosition position)
    : TWinControl(nullptr, ControlKind::Form, left, top, clientWidth, clientHeight,
                  std::move(caption)),
      className_(std::move(className)),
      systemMenu_(systemMenu),
      position_(position) {
    BecomeForm(this);
    TControl::SetVisible(false);
    const TPoint frame = PlatformWindows().FrameSize(*this);
    SetBounds(left, top, clientWidth + frame.x, clientHeight + frame.y);
}

// The form's window goes after its controls' windows and before the control state does.
TForm::~TForm() = default;

namespace {

void ForEachDescendant(TWinControl& parent, const std::function<void(TControl&)>& visit) {
    for (TControl* child : parent.Controls()) {
        visit(*child);
        if (auto* win = dynamic_cast<TWinControl*>(child))
            ForEachDescendant(*win, visit);
    }
}

}  // namespace

WindowHandle TForm::Handle() {
    if (!peer_) {
        peer_ = PlatformWindows().CreateFormPeer(*this);
        ForEachDescendant(*this, [](TControl& control) {
            control.AttachPeer(PlatformWindows().CreateControlPeer(control));
        });
    }
    return peer_->Handle();
}

void TForm::DestroyHandle() {
    std::vector<TControl*> controls;
    ForEachDescendant(*this, [&](TControl& control) { controls.push_back(&control); });
    // Depth first lists a parent before its children: the children go first.
    for (auto control = controls.rbegin(); control != controls.rend(); ++control)
        (*control)->AttachPeer(nullptr);
    peer_.reset();
}

void TForm::DoCreate() {
    EventDispatcher.Dispatch([this] {
        if (OnCreate)
            OnCreate(this);
    });
}

void TForm::SetVisible(bool value) {
    if (value) {
        Show();
    } else {
        Hide();
    }
}

void TForm::Show() {
    if (Visible()) {
        BringToFront();
        return;
    }
    EventDispatcher.Dispatch([this] {
        if (OnShow)
            OnShow(this);
    });
    if (!shownOnce_ && position_ == TPosition::poDesktopCenter) {
        const TPoint desktop = PlatformWindows().DesktopSize();
        SetBounds((desktop.x - Width()) / 2, (desktop.y - Height()) / 2, Width(), Height());
    }
    shownOnce_ = true;
    const auto order = TabOrderList();
    if (!order.empty() && std::find(order.begin(), order.end(), ActiveControl) == order.end())
        ActiveControl = order.front();
    Handle();
    FitShownTexts();
    TControl::SetVisible(true);
    if (ActiveControl != nullptr)
        ActiveControl->SetFocus();
    ReportVisibility();
}

void TForm::FitShownTexts() {
    ForEachDescendant(*this, [](TControl& control) { control.FitShownText(); });
}

void TForm::BringToFront() {
    Handle();
    peer_->BringToFront();
}

void TForm::ReportVisibility() {
    if (formHost != nullptr)
        formHost->FormVisibilityChanged();
}

void TForm::UserVisibilityChanged(bool visible) {
    EventDispatcher.Dispatch([this, visible] {
        if (visible == Visible())
            return;  // the toolkit's own showing or hiding coming back
        if (visible)
            FitShownTexts();
        TControl::SetVisible(visible);
        ReportVisibility();
    });
}

void TForm::Hide() {
    if (!Visible())
        return;
    TControl::SetVisible(false);
    ReportVisibility();
}

int TForm::ShowModal() {
    if (Visible())
        throw EInvalidOperation(SCannotShowModal);
    modal_ = true;
    ModalResult = mrNone;
    PlatformWindows().EnableOtherForms(*this, false);
    Show();
    modalLoopRunning_ = true;
    const bool blocked = peer_->RunModalLoop();
    modalLoopRunning_ = false;
    if (!blocked)
        return mrNone;  // the platform cannot block: Close ends the showing later
    EndModal();
    return ModalResult;
}

void TForm::EndModal() {
    Hide();
    PlatformWindows().EnableOtherForms(*this, true);
    modal_ = false;
}

void TForm::Close() {
    if (modal_) {
        ModalResult = mrCancel;
        if (!modalLoopRunning_)
            EndModal();
        return;
    }
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    if (formHost != nullptr && formHost->IsMainForm(*this)) {
        formHost->Terminate();
    } else {
        Hide();
    }
}

void TForm::UserCloseRequest() {
    EventDispatcher.Dispatch([this] { Close(); });
}

bool TForm::UserKeyDown(TKey key, TShiftState shift) {
    if (auto* button = dynamic_cast<TButton*>(ActiveControl)) {
        if (!button->KeyDown(key, shift))
            return true;
    }
    const bool noModifiers = (shift & (ssShift | ssCtrl | ssAlt)) == 0;
    if (key == TKey::Escape && noModifiers) {
        for (TWinControl* control : TabOrderList()) {
            auto* button = dynamic_cast<TButton*>(control);
            if (button != nullptr && button->Cancel) {
                button->UserClick();
                return true;
            }
        }
        return false;
    }
    if (key == TKey::F4 && (shift & ssAlt) != 0) {
        UserCloseRequest();
        return true;
    }
    if (key == TKey::Tab && (shift & ssCtrl) != 0 && (shift & ssAlt) == 0) {
        TPageControl* pages = PageControlForKeys();
        if (pages != nullptr)
            pages->UserSelectNextPage((shift & ssShift) == 0);
        return pages != nullptr;
    }
    if (key == TKey::Tab && (shift & (ssCtrl | ssAlt)) == 0) {
        SelectNext((shift & ssShift) == 0);
        return true;
    }
    return false;
}

// The pages around the focus, or else the form's first pages that Tab reaches, as a dialog
// with tabs switches them from wherever the focus is.
TPageControl* TForm::PageControlForKeys() {
    for (TControl* control = ActiveControl; control != nullptr; control = control->Parent()) {
        if (control->Kind() == ControlKind::PageControl && control->Enabled())
            return static_cast<TPageControl*>(control);
    }
    for (TWinControl* control : TabOrderList()) {
        if (control->Kind() == ControlKind::PageControl)
            return static_cast<TPageControl*>(control);
    }
    return nullptr;
}

std::vector<TWinControl*> TForm::TabOrderList() {
    return TabStopsIn(*this);
}

void TForm::SelectNext(bool forward) {
    const auto order = TabOrderList();
    if (order.empty())
        return;
    auto at = std::find(order.begin(), order.end(), ActiveControl);
    std::size_t index = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin());
    if (at != order.end()) {
        index = forward ? (index + 1) % order.size() : (index + order.size() - 1) % order.size();
    }
    order[index]->SetFocus();
}
