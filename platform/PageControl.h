// TPageControl and TTabSheet: pages of controls behind a row of tabs, one page shown at a time.
#pragma once

#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/PageControlPeer.h"

class TTabSheet;

class TPageControl : public TWinControl {
  public:
    TPageControl(TWinControl* parent, int left, int top, int width, int height)
        : TWinControl(parent, ControlKind::PageControl, left, top, width, height) {}

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The page at `index`, or null.
    TTabSheet* Pages(int index) const;

    // The page shown; the first page made is shown until another is chosen. Null without pages.
    TTabSheet* ActivePage() const { return activePage_; }
    // Shows one of this control's pages and hides the others; runs no event. A focus that was
    // on the page going away moves to the first control of the new one, or else to the tabs.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);

    // The user switched to another page.
    TNotifyEvent OnChange;

    void SetBounds(int left, int top, int width, int height) override;

    // Events as the platform delivers them; each runs through the application's dispatcher.
    // The user chose a tab.
    void UserSelectPage(int index);
    // Ctrl+Tab or Ctrl+Shift+Tab: the next or the previous page, around the end.
    void UserSelectNextPage(bool forward);
    // The area of the pages below the tabs, in the page control's own coordinates, as the
    // backend has laid out its tabs; until then the pages take an area of the usual size.
    void UserDisplayArea(int left, int top, int width, int height);

  private:
    friend class TTabSheet;
    void AddPage(TTabSheet& page);
    void RemovePage(const TTabSheet& page);
    void ChangeActivePage(TTabSheet* page);
    void PlacePages();
    PageControlPeer* PagesPeer() const { return dynamic_cast<PageControlPeer*>(OwnPeer()); }

    // How far the pages stand in from the control's edges.
    struct Insets {
        int left, top, right, bottom;
    };
    std::vector<TTabSheet*> pages_;
    TTabSheet* activePage_ = nullptr;
    Insets insets_{4, 22, 4, 4};  // a tab row in the forms' font
};

// One page: a container of controls whose caption is the text of its tab.
class TTabSheet : public TWinControl {
  public:
    // The page goes after the last page of `pageControl` (not null).
    TTabSheet(TPageControl* pageControl, std::string caption);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return pageControl_; }
    int PageIndex() const;

    // Only the active page is shown: showing a page makes it the active one; hiding one does
    // nothing, since some page is always shown.
    void SetVisible(bool value) override;
    void SetBounds(int left, int top, int width, int height) override;

    // The page's size changed: the page control laid out its tabs.
    TNotifyEvent OnResize;

  private:
    friend class TPageControl;
    TPageControl* pageControl_;
};
