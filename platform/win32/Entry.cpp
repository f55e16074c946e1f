// The process entry: common controls, the backend, then the program's main block.
#include "platform/Entry.h"
#include "platform/Application.h"
#include "platform/win32/Win32Backend.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    Win32Platform();
    const int exitCode = ProgramMain();
    // The forms go before the exit-time destructors, while everything they use is still there.
    Application.Shutdown();
    return exitCode;
}
