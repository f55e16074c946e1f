// The list view's peer: the common controls' list view in report view, kept in step with the
// toolkit's rows without rebuilding what stays the same.
#include <algorithm>
#include <string>

#include "platform/ListView.h"
#include "platform/win32/ControlWindow.h"
#include "platform/win32/WideText.h"

namespace {

// Posted to the list view after the user changed its selection: by then a click or a key has
// both cleared the old row and selected the new one, and the toolkit hears of the result once.
constexpr UINT kSelectionSettled = WM_APP + 1;

int ColumnFormat(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taRightJustify:
            return LVCFMT_RIGHT;
        case TAlignment::taCenter:
            return LVCFMT_CENTER;
        case TAlignment::taLeftJustify:
            break;
    }
    return LVCFMT_LEFT;
}

bool RegisterListViewClass() {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
}

class Win32ListViewPeer : public Win32ControlPeer, public ListViewPeer {
  public:
    explicit Win32ListViewPeer(TListView& control);

    void SetColumns(const std::vector<TListColumn>& columns) override;
    void SetColumnWidths(const std::vector<int>& widths) override;
    int HeaderTextWidth(const std::string& text) override;
    int CellTextWidth(const std::string& text) override;
    int FrameWidth() override;
    void SetItems(const std::vector<TListItem>& before, const std::vector<TListItem>& after,
                  int itemIndex, int topIndex) override;
    void SetItemIndex(int index) override;
    int TopIndex() override;
    bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(Window(), message, wParam, lParam);
    }
    // Everything again: columns, rows, selection.
    void Rebuild();
    void InsertRow(int index, const TListItem& item);
    void SetCell(int row, int column, const std::string& text);
    void Select(int index);
    void ScrollTo(int topIndex);
    int Selected() const { return static_cast<int>(Send(LVM_GETNEXTITEM, -1, LVNI_SELECTED)); }

    TListView& list_;
    int columnCount_ = 0;
    bool applying_ = false;  // the toolkit's changes, not the user's
    bool settlePending_ = false;
    std::wstring text_;
};

Win32ListViewPeer::Win32ListViewPeer(TListView& control)
    : Win32ControlPeer(control, {WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                 WS_EX_CLIENTEDGE}),
      list_(control) {
    if (Window() == nullptr)
        return;
    const DWORD extended = LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP;
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    Rebuild();
}

void Win32ListViewPeer::SetColumns(const std::vector<TListColumn>&) {
    if (Window() != nullptr)
        Rebuild();
}

void Win32ListViewPeer::SetColumnWidths(const std::vector<int>& widths) {
    if (Window() == nullptr)
        return;
    for (std::size_t column = 0; column < widths.size(); ++column)
        Send(LVM_SETCOLUMNWIDTH, column, MAKELPARAM(widths[column], 0));
}

// The list view measures in its own font. A header draws its text between margins of three
// edges on either side; a cell between the list view's label margins, which its own automatic
// sizing counts as 12 pixels. A few pixels more keep the last character whole where a
// substituted font draws wider than it measures.
int Win32ListViewPeer::HeaderTextWidth(const std::string& text) {
    return CellTextWidth(text) + 6 * GetSystemMetrics(SM_CXEDGE) - 12;
}

int Win32ListViewPeer::CellTextWidth(const std::string& text) {
    constexpr int kLabelMargins = 12;
    constexpr int kSlack = 4;
    if (Window() == nullptr)
        return 0;
    Wide(text, text_);
    const auto width = Send(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text_.c_str()));
    return static_cast<int>(width) + kLabelMargins + kSlack;
}

// The list's own borders as they are on screen, room for the vertical scroll bar that more rows
// bring, and a few pixels so that columns that fill the list to the last pixel bring no sideways
// scroll bar.
int Win32ListViewPeer::FrameWidth() {
    constexpr int kSlack = 4;
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    if (Window() == nullptr)
        return 2 * GetSystemMetrics(SM_CXEDGE) + scrollBar + kSlack;
    RECT outer{};
    RECT client{};
    GetWindowRect(Window(), &outer);
    GetClientRect(Window(), &client);
    const bool scrolls = (GetWindowLongW(Window(), GWL_STYLE) & WS_VSCROLL) != 0;
    const int borders = (outer.right - outer.left) - client.right - (scrolls ? scrollBar : 0);
    return borders + scrollBar + kSlack;
}

// The first column of a list view is always left-aligned; a column inserted after a stand-in
// first column keeps its alignment when the stand-in goes.
void Win32ListViewPeer::Rebuild() {
    applying_ = true;
    Send(WM_SETREDRAW, FALSE);
    Send(LVM_DELETEALLITEMS);
    for (; columnCount_ > 0; --columnCount_)
        Send(LVM_DELETECOLUMN, 0);
    LVCOLUMNW standIn = {};
    standIn.mask = LVCF_WIDTH;
    Send(LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&standIn));
    const auto& columns = list_.Columns();
    for (std::size_t index = 0; index < columns.size(); ++index) {
        const TListColumn& column = columns[index];
        Wide(column.Caption, text_);
        LVCOLUMNW record = {};
        record.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        record.fmt = ColumnFormat(column.Alignment);
        record.cx = list_.ColumnWidths()[index];
        record.pszText = text_.data();
        record.iSubItem = static_cast<int>(index);
        Send(LVM_INSERTCOLUMNW, index + 1, reinterpret_cast<LPARAM>(&record));
    }
    Send(LVM_DELETECOLUMN, 0);
    columnCount_ = static_cast<int>(columns.size());
    const auto& items = list_.Items();
    Send(LVM_SETITEMCOUNT, items.size());
    for (std::size_t row = 0; row < items.size(); ++row)
        InsertRow(static_cast<int>(row), items[row]);
    Select(list_.ItemIndex());
    Send(WM_SETREDRAW, TRUE);
    InvalidateRect(Window(), nullptr, TRUE);
    applying_ = false;
}

void Win32ListViewPeer::InsertRow(int index, const TListItem& item) {
    Wide(item.Cell(0), text_);
    LVITEMW record = {};
    record.mask = LVIF_TEXT;
    record.iItem = index;
    record.pszText = text_.data();
    Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&record));
    for (int column = 1; column < columnCount_; ++column)
        SetCell(index, column, item.Cell(static_cast<std::size_t>(column)));
}

void Win32ListViewPeer::SetCell(int row, int column, const std::string& text) {
    Wide(text, text_);
    LVITEMW record = {};
    record.iSubItem = column;
    record.pszText = text_.data();
    Send(LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&record));
}

// A table refreshed once a second while it is watched: only the texts that changed are set, so
// only their cells are drawn again; rows that come or go are added or removed at the end, with
// the drawing held until the rows are complete.
void Win32ListViewPeer::SetItems(const std::vector<TListItem>& before,
                                 const std::vector<TListItem>& after, int itemIndex, int topIndex) {
    if (Window() == nullptr)
        return;
    applying_ = true;
    const bool reshaped = before.size() != after.size();
    if (reshaped)
        Send(WM_SETREDRAW, FALSE);
    const std::size_t kept = std::min(before.size(), after.size());
    for (std::size_t row = 0; row < kept; ++row) {
        for (int column = 0; column < columnCount_; ++column) {
            const auto cell = static_cast<std::size_t>(column);
            if (before[row].Cell(cell) != after[row].Cell(cell))
                SetCell(static_cast<int>(row), column, after[row].Cell(cell));
        }
    }
    for (std::size_t row = before.size(); row > after.size(); --row)
        Send(LVM_DELETEITEM, row - 1);
    for (std::size_t row = before.size(); row < after.size(); ++row)
        InsertRow(static_cast<int>(row), after[row]);
    Select(itemIndex);
    ScrollTo(topIndex);
    if (reshaped) {
        Send(WM_SETREDRAW, TRUE);
        InvalidateRect(Window(), nullptr, FALSE);
    }
    applying_ = false;
}

void Win32ListViewPeer::SetItemIndex(int index) {
    if (Window() == nullptr)
        return;
    applying_ = true;
    Select(index);
    if (index >= 0)
        Send(LVM_ENSUREVISIBLE, index, FALSE);
    applying_ = false;
}

// The keyboard goes on from the selected row: it has the focus mark too.
void Win32ListViewPeer::Select(int index) {
    const int current = Selected();
    if (current == index)
        return;
    LVITEMW state = {};
    state.stateMask = LVIS_SELECTED;
    if (current >= 0)
        Send(LVM_SETITEMSTATE, current, reinterpret_cast<LPARAM>(&state));
    if (index < 0)
        return;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    Send(LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
}

// Report view scrolls by pixels, whole rows at a time.
void Win32ListViewPeer::ScrollTo(int topIndex) {
    const int current = TopIndex();
    if (topIndex == current || Send(LVM_GETITEMCOUNT) == 0)
        return;
    RECT row = {};
    row.left = LVIR_BOUNDS;
    Send(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    Send(LVM_SCROLL, 0, (topIndex - current) * (row.bottom - row.top));
}

int Win32ListViewPeer::TopIndex() {
    return Window() == nullptr ? 0 : static_cast<int>(Send(LVM_GETTOPINDEX));
}

bool Win32ListViewPeer::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != LVN_ITEMCHANGED)
        return Win32ControlPeer::Reflected(message, wParam, lParam, result);
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
    const bool selection = (change->uChanged & LVIF_STATE) != 0 &&
                           ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) != 0;
    if (selection && !applying_ && !settlePending_)
        settlePending_ = PostMessageW(Window(), kSelectionSettled, 0, 0) != FALSE;
    result = 0;
    return true;
}

LRESULT Win32ListViewPeer::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kSelectionSettled:
            settlePending_ = false;
            list_.UserSelectItem(Selected());
            return 0;
        // With no row marked, the focus would not show: the selected row, or else the first,
        // gets the focus mark (without being selected).
        case WM_SETFOCUS: {
            const LRESULT result = Win32ControlPeer::Message(message, wParam, lParam);
            if (Send(LVM_GETNEXTITEM, -1, LVNI_FOCUSED) < 0 && Send(LVM_GETITEMCOUNT) > 0) {
                LVITEMW state = {};
                state.state = LVIS_FOCUSED;
                state.stateMask = LVIS_FOCUSED;
                Send(LVM_SETITEMSTATE, std::max(Selected(), 0), reinterpret_cast<LPARAM>(&state));
            }
            return result;
        }
        default:
            return Win32ControlPeer::Message(message, wParam, lParam);
    }
}

}  // namespace

std::unique_ptr<ControlPeer> MakeListViewPeer(TListView& control) {
    static const bool registered = RegisterListViewClass();
    (void)registered;
    return std::make_unique<Win32ListViewPeer>(control);
}
