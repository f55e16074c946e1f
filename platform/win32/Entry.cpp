// The process entry: a command of the command line, or common controls, the backend and the
// program's main block.
#include "platform/Entry.h"
#include "platform/Application.h"
#include "platform/win32/Win32Backend.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // A command touches no window and no single-instance mutex.
    if (const auto exitCode = ProgramCommand())
        return *exitCode;
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    Win32Platform();
    const int exitCode = ProgramMain();
    // The forms go before the exit-time destructors, while everything they use is still there.
    Application.Shutdown();
    return exitCode;
}
