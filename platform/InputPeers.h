// What the peers of the paint box, the combo box, the edit field and the date field are told
// besides a control peer's calls; a backend's peer of such a control has both.
#pragma once

#include <string>
#include <vector>

class PaintBoxPeer {
  public:
    // Paints the box again soon, through the program's paint handler.
    virtual void Invalidate() = 0;
    // What assistive tools read for the box: its name and a longer description.
    virtual void SetAccessibleText(const std::string& name, const std::string& description) = 0;

  protected:
    ~PaintBoxPeer() = default;
};

class ComboBoxPeer {
  public:
    // A new list, with the item shown chosen (-1: none).
    virtual void SetItems(const std::vector<std::string>& items, int itemIndex) = 0;
    virtual void SetItemIndex(int itemIndex) = 0;

  protected:
    ~ComboBoxPeer() = default;
};

class EditPeer {
  public:
    virtual void SetText(const std::string& text) = 0;
    // The most characters that the user can enter; 0 for no limit of the field's own.
    virtual void SetMaxLength(int length) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SelectAll() = 0;

  protected:
    ~EditPeer() = default;
};

class DateFieldPeer {
  public:
    // The day shown, as whole days since 30 December 1899.
    virtual void SetDay(int dayNumber) = 0;

  protected:
    ~DateFieldPeer() = default;
};
