// The save dialog: the common dialog of the system, task-modal as the message boxes are.
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Backend.h"

namespace {

// Room for the longest path that the wide functions take.
constexpr DWORD kPathRoom = 32768;

// "Name (*.ext)\0*.ext\0" for each type, and the empty string that ends the list.
std::wstring FilterOf(const std::vector<SaveFileType>& types) {
    std::wstring filter;
    for (const SaveFileType& type : types) {
        const std::wstring pattern = L"*." + Wide(type.extension);
        filter += Wide(type.name) + L" (" + pattern + L")" + L'\0' + pattern + L'\0';
    }
    return filter + L'\0';
}

}  // namespace

// The dialog never changes the process's current folder, asks before it replaces a file, and
// gives a name typed without an extension the chosen type's.
std::optional<SaveDialogChoice> Win32Backend::SaveDialog(TForm* owner,
                                                         const SaveDialogRequest& request) {
    HWND ownerWindow = DialogOwner(owner);
    const std::wstring filter = FilterOf(request.types);
    const std::wstring title = Wide(request.title);
    const std::wstring defaultExtension =
        request.types.empty() ? std::wstring() : Wide(request.types.front().extension);
    std::vector<wchar_t> file(kPathRoom, L'\0');
    const std::wstring suggested = Wide(request.suggestedName);
    suggested.copy(file.data(), std::min<std::size_t>(suggested.size(), file.size() - 1));

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = ownerWindow;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = kPathRoom;
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
    dialog.Flags =
        OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    const std::vector<HWND> disabled = DisableFormsBut(ownerWindow);
    const BOOL saved = GetSaveFileNameW(&dialog);
    for (HWND window : disabled)
        EnableWindow(window, TRUE);
    if (!saved)
        return std::nullopt;
    const std::size_t type = dialog.nFilterIndex >= 1 && dialog.nFilterIndex <= request.types.size()
                                 ? dialog.nFilterIndex - 1
                                 : 0;
    return SaveDialogChoice{Narrow(file.data()), type};
}
