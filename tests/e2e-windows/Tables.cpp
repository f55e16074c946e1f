// The list views and tab controls of another process, read from outside. Their messages carry
// pointers to a record and a text buffer, which must both be in the control's own process.
#include "tests/e2e-windows/Tables.h"

#include <commctrl.h>

#include "tests/e2e-windows/RemoteMemory.h"
#include "tests/e2e-windows/Text.h"
#include "tests/e2e-windows/Window.h"

namespace e2e {

namespace {

constexpr int kTextChars = 512;

// A record followed by its text buffer in the control's process; the record names the buffer.
template <class Record>
class RemoteRecord {
  public:
    explicit RemoteRecord(HWND control)
        : memory_(control, sizeof(Record) + kTextChars * sizeof(wchar_t)) {}

    // Sends `message` with the record, set up by `prepare`, and gives back the text it got.
    template <class Prepare>
    std::string Text(HWND control, UINT message, WPARAM wParam, Prepare prepare) const {
        Record record{};
        prepare(record);
        record.pszText = reinterpret_cast<wchar_t*>(memory_.Address(sizeof(Record)));
        record.cchTextMax = kTextChars;
        const wchar_t none = L'\0';
        memory_.Write(&none, sizeof none, sizeof(Record));
        memory_.Write(&record, sizeof record);
        SendTo(control, message, wParam, memory_.Address());
        std::wstring text(kTextChars, L'\0');
        memory_.Read(text.data(), text.size() * sizeof(wchar_t), sizeof(Record));
        text.resize(text.find(L'\0'));
        return Utf8(text);
    }

  private:
    RemoteMemory memory_;
};

}  // namespace

std::vector<std::string> ListViewColumns(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendTo(list, LVM_GETHEADER));
    const auto count = static_cast<int>(SendTo(header, HDM_GETITEMCOUNT));
    RemoteRecord<LVCOLUMNW> column(list);
    std::vector<std::string> captions;
    for (int index = 0; index < count; ++index) {
        captions.push_back(column.Text(list, LVM_GETCOLUMNW, static_cast<WPARAM>(index),
                                       [](LVCOLUMNW& record) { record.mask = LVCF_TEXT; }));
    }
    return captions;
}

std::vector<std::vector<std::string>> ListViewRows(HWND list) {
    const auto columns = ListViewColumns(list).size();
    const auto count = static_cast<int>(SendTo(list, LVM_GETITEMCOUNT));
    RemoteRecord<LVITEMW> cell(list);
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < count; ++row) {
        std::vector<std::string> texts;
        for (std::size_t column = 0; column < columns; ++column) {
            texts.push_back(
                cell.Text(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                          [&](LVITEMW& record) { record.iSubItem = static_cast<int>(column); }));
        }
        rows.push_back(std::move(texts));
    }
    return rows;
}

int ListViewSelectedRow(HWND list) {
    return static_cast<int>(SendTo(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::vector<int> ListViewColumnWidths(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendTo(list, LVM_GETHEADER));
    const auto count = static_cast<int>(SendTo(header, HDM_GETITEMCOUNT));
    std::vector<int> widths;
    for (int index = 0; index < count; ++index)
        widths.push_back(static_cast<int>(SendTo(list, LVM_GETCOLUMNWIDTH, index)));
    return widths;
}

int ListViewTextWidth(HWND list, const std::string& text) {
    const std::wstring wide = Wide(text);
    RemoteMemory memory(list, (wide.size() + 1) * sizeof(wchar_t));
    memory.Write(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    return static_cast<int>(SendTo(list, LVM_GETSTRINGWIDTHW, 0, memory.Address()));
}

std::vector<std::string> TabCaptions(HWND tabs) {
    const auto count = static_cast<int>(SendTo(tabs, TCM_GETITEMCOUNT));
    RemoteRecord<TCITEMW> tab(tabs);
    std::vector<std::string> captions;
    for (int index = 0; index < count; ++index) {
        captions.push_back(tab.Text(tabs, TCM_GETITEMW, static_cast<WPARAM>(index),
                                    [](TCITEMW& record) { record.mask = TCIF_TEXT; }));
    }
    return captions;
}

int SelectedTab(HWND tabs) {
    return static_cast<int>(SendTo(tabs, TCM_GETCURSEL));
}

}  // namespace e2e
