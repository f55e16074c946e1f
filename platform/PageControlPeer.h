// What a backend's page control is told besides what every control's peer is: the page shown.
// Each page's own peer adds its tab when it is made and removes it when it goes.
#pragma once

class PageControlPeer {
  public:
    // The tab of this page is the selected one (-1: none).
    virtual void SetActivePageIndex(int index) = 0;

  protected:
    ~PageControlPeer() = default;
};
