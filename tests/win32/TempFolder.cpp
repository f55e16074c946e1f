// TempFolder: a numbered folder below GetTempPathW that no other test has.
#include "tests/win32/TempFolder.h"

#include <stdexcept>
#include <string>

#include "platform/win32/WinApi.h"

TempFolder::TempFolder() {
    wchar_t base[MAX_PATH + 1] = {};
    if (GetTempPathW(MAX_PATH + 1, base) == 0)
        throw std::runtime_error("no temporary folder");
    for (unsigned number = 0; number < 1000; ++number) {
        path_ = std::filesystem::path(base) /
                (L"sekundar-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(number));
        if (CreateDirectoryW(path_.c_str(), nullptr))
            return;
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, error))
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::remove_all(path_, error);
}
