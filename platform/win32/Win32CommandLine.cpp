// Sekundar.exe's command line: redirected output as UTF-8 bytes, a console's as UTF-16.
#include "platform/win32/Win32CommandLine.h"

#include "platform/CommandLine.h"
#include "platform/win32/WideText.h"

namespace {

// Text bound for a file or a pipe: UTF-8, lines ending as Windows ends them. A line that ends so
// already (CSV's rows) keeps its end.
std::string WithWindowsLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n' && (out.empty() || out.back() != '\r'))
            out += '\r';
        out += c;
    }
    return out;
}

bool WriteBytes(HANDLE handle, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done),
                       &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

// A console shows UTF-16 as it is, whatever its code page: Cyrillic shows right.
bool WriteToConsole(HANDLE console, const std::string& text) {
    const std::wstring wide = Wide(WithWindowsLineEnds(text));
    std::size_t done = 0;
    while (done < wide.size()) {
        DWORD written = 0;
        if (!WriteConsoleW(console, wide.data() + done, static_cast<DWORD>(wide.size() - done),
                           &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != FALSE;
}

}  // namespace

std::vector<std::string> ProcessArguments() {
    std::vector<std::string> items = SplitCommandLine(Narrow(GetCommandLineW()));
    if (!items.empty())
        items.erase(items.begin());  // the program path
    return items;
}

std::string ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

CommandLineApi& PlatformCommandLine() {
    static Win32CommandLine commandLine;
    return commandLine;
}

Win32CommandLine::~Win32CommandLine() {
    if (console_ != nullptr)
        CloseHandle(console_);
}

std::string Win32CommandLine::ProgramName() {
    const std::string path = ProgramPath();
    return path.substr(path.find_last_of("\\/") + 1);
}

std::string Win32CommandLine::StoreName(const std::string& key) {
    return "HKEY_LOCAL_MACHINE\\" + key;
}

bool Win32CommandLine::WriteOutput(const std::string& text) {
    return Write(STD_OUTPUT_HANDLE, text);
}

bool Win32CommandLine::WriteError(const std::string& text) {
    return Write(STD_ERROR_HANDLE, text);
}

// A GUI program has no console of its own. Its output goes where the one who started it sent
// it: into a file or a pipe, or else to the console it was started from. Started from the
// desktop, it has neither, and the text goes nowhere.
bool Win32CommandLine::Write(DWORD standardHandle, const std::string& text) {
    const HANDLE handle = GetStdHandle(standardHandle);
    const bool hasHandle = handle != nullptr && handle != INVALID_HANDLE_VALUE;
    const DWORD type = hasHandle ? GetFileType(handle) : FILE_TYPE_UNKNOWN;
    if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE)
        return WriteBytes(handle, WithWindowsLineEnds(text));
    if (type == FILE_TYPE_CHAR) {
        // A console handed down before this process was attached to it becomes usable once it
        // is; any other character device (NUL) takes bytes.
        ParentConsole();
        return IsConsole(handle) ? WriteToConsole(handle, text)
                                 : WriteBytes(handle, WithWindowsLineEnds(text));
    }
    if (const HANDLE console = ParentConsole())
        return WriteToConsole(console, text);
    return true;
}

HANDLE Win32CommandLine::ParentConsole() {
    if (consoleSought_)
        return console_;
    consoleSought_ = true;
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
        return nullptr;
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE && IsConsole(console))
        console_ = console;
    else if (console != INVALID_HANDLE_VALUE)
        CloseHandle(console);
    return console_;
}
