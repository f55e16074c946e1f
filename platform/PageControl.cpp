// TPageControl and TTabSheet: the pages, the page shown, the user's switching and the area that
// the pages take below the tabs.
#include "platform/PageControl.h"

#include <algorithm>

#include "platform/Dispatcher.h"
#include "platform/TabOrder.h"

namespace {

bool Holds(const TControl& container, const TControl* control) {
    for (; control != nullptr; control = control->Parent()) {
        if (control == &container)
            return true;
    }
    return false;
}

}  // namespace

TTabSheet* TPageControl::Pages(int index) const {
    return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int TPageControl::ActivePageIndex() const {
    const auto found = std::find(pages_.begin(), pages_.end(), activePage_);
    return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page != nullptr && page->pageControl_ == this)
        ChangeActivePage(page);
}

void TPageControl::SetActivePageIndex(int index) {
    SetActivePage(Pages(index));
}

// The new page is shown before the old one is hidden, so that no empty frame flashes between.
// A focused control on a hidden page would take the keys unseen: the focus moves along.
void TPageControl::ChangeActivePage(TTabSheet* page) {
    if (page == activePage_)
        return;
    TTabSheet* old = activePage_;
    const bool focusOnOld = old != nullptr && Holds(*old, FocusedControl());
    activePage_ = page;
    page->TControl::SetVisible(true);
    if (old != nullptr)
        old->TControl::SetVisible(false);
    if (PageControlPeer* peer = PagesPeer())
        peer->SetActivePageIndex(ActivePageIndex());
    if (!focusOnOld)
        return;
    const auto stops = TabStopsIn(*page);
    if (!stops.empty()) {
        stops.front()->SetFocus();
    } else if (TabStop()) {
        SetFocus();
    }
}

void TPageControl::SetBounds(int left, int top, int width, int height) {
    TWinControl::SetBounds(left, top, width, height);
    PlacePages();
}

void TPageControl::PlacePages() {
    const int width = std::max(0, Width() - insets_.left - insets_.right);
    const int height = std::max(0, Height() - insets_.top - insets_.bottom);
    for (TTabSheet* page : pages_)
        page->SetBounds(insets_.left, insets_.top, width, height);
}

void TPageControl::UserSelectPage(int index) {
    EventDispatcher.Dispatch([this, index] {
        TTabSheet* page = Pages(index);
        if (page == nullptr) {
            // No tab chosen: the tabs show the page that is still shown.
            if (PageControlPeer* peer = PagesPeer())
                peer->SetActivePageIndex(ActivePageIndex());
            return;
        }
        if (page == activePage_)
            return;
        ChangeActivePage(page);
        if (OnChange)
            OnChange(this);
    });
}

void TPageControl::UserSelectNextPage(bool forward) {
    const int count = PageCount();
    if (count == 0)
        return;
    UserSelectPage((ActivePageIndex() + (forward ? 1 : count - 1)) % count);
}

void TPageControl::UserDisplayArea(int left, int top, int width, int height) {
    EventDispatcher.Dispatch([=, this] {
        insets_ = {left, top, Width() - left - width, Height() - top - height};
        PlacePages();
    });
}

void TPageControl::AddPage(TTabSheet& page) {
    pages_.push_back(&page);
    if (activePage_ == nullptr) {
        activePage_ = &page;
    } else {
        page.TControl::SetVisible(false);
    }
    PlacePages();
}

// The page that follows the one going away is shown, or else the one before it.
void TPageControl::RemovePage(const TTabSheet& page) {
    const auto found = std::find(pages_.begin(), pages_.end(), &page);
    if (found == pages_.end())
        return;
    const auto index = static_cast<int>(found - pages_.begin());
    pages_.erase(found);
    if (activePage_ == &page) {
        activePage_ = Pages(std::min(index, PageCount() - 1));
        if (activePage_ != nullptr)
            activePage_->TControl::SetVisible(true);
    }
    if (PageControlPeer* peer = PagesPeer())
        peer->SetActivePageIndex(ActivePageIndex());
}

TTabSheet::TTabSheet(TPageControl* pageControl, std::string caption)
    : TWinControl(pageControl, ControlKind::TabSheet, 0, 0, 0, 0, std::move(caption)),
      pageControl_(pageControl) {
    TabOrder = 0;  // its controls are in the form's tab order while it is shown
    pageControl_->AddPage(*this);
}

// The page's tab goes while it is still one of the pages.
TTabSheet::~TTabSheet() {
    AttachPeer(nullptr);
    pageControl_->RemovePage(*this);
}

int TTabSheet::PageIndex() const {
    const auto& pages = pageControl_->pages_;
    const auto found = std::find(pages.begin(), pages.end(), this);
    return found == pages.end() ? -1 : static_cast<int>(found - pages.begin());
}

void TTabSheet::SetVisible(bool value) {
    if (value)
        pageControl_->SetActivePage(this);
}

void TTabSheet::SetBounds(int left, int top, int width, int height) {
    const bool resized = width != Width() || height != Height();
    TWinControl::SetBounds(left, top, width, height);
    if (resized && OnResize)
        OnResize(this);
}
