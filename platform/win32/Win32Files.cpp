// The replacement of a whole file through the wide functions, so that any name the user gave
// works; the new content reaches the disk before it takes the old one's place.
#include "platform/win32/Win32Files.h"

#include <algorithm>

#include "platform/win32/WideText.h"
#include "platform/win32/WinApi.h"

namespace {

FileWriteResult ResultOf(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_NETWORK_ACCESS_DENIED:
            return FileWriteResult::NoAccess;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return FileWriteResult::InUse;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return FileWriteResult::NoSpace;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return FileWriteResult::NoFolder;
        default:
            return FileWriteResult::Failed;
    }
}

// A path of a drive past MAX_PATH only works in its extended form.
std::wstring Extended(std::wstring path) {
    const bool onDrive = path.size() > 2 && path[1] == L':' && path[2] == L'\\';
    if (path.size() >= MAX_PATH - 16 && onDrive)
        return L"\\\\?\\" + path;
    return path;
}

bool WriteAll(HANDLE file, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(file, content.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// A move refused as "access denied" may as well meet a file that another program holds open (a
// spreadsheet showing it): whether the file could be opened for deletion tells which.
FileWriteResult WhyNotReplaced(const std::wstring& target, DWORD error) {
    if (error == ERROR_ACCESS_DENIED) {
        HANDLE probe = CreateFileW(target.c_str(), DELETE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe != INVALID_HANDLE_VALUE)
            CloseHandle(probe);
        else if (GetLastError() == ERROR_SHARING_VIOLATION)
            return FileWriteResult::InUse;
    }
    return ResultOf(error);
}

}  // namespace

FileWriteResult Win32Files::WriteWholeFile(const std::string& path, const std::string& content) {
    const std::wstring target = Extended(Wide(path));
    // A file marked read-only is one its owner keeps from changes; not every file system's move
    // refuses to replace it.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return FileWriteResult::NoAccess;
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; file == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
        temporary = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                    std::to_wstring(attempt) + L".tmp";
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
            GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE)
        return ResultOf(GetLastError());
    const bool written = WriteAll(file, content) && FlushFileBuffers(file);
    const DWORD writeError = GetLastError();
    CloseHandle(file);
    if (!written) {
        DeleteFileW(temporary.c_str());
        return ResultOf(writeError);
    }
    if (!MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD moveError = GetLastError();
        DeleteFileW(temporary.c_str());
        return WhyNotReplaced(target, moveError);
    }
    return FileWriteResult::Written;
}
