// The program's main block: hand off to a running copy, or create the windows and run.
#include "forms/UnitSetings.h"
#include "forms/UnitStats.h"
#include "forms/background.h"
#include "forms/frmMain.h"
#include "platform/Application.h"
#include "platform/Entry.h"
#include "platform/SessionApi.h"
#include "shell/Previnst.h"

int ProgramMain() {
    CheckPrevInstance();
    if (PrevInstance) {
        PlatformSession().ActivateRunningInstance(kMainWindowClass, kMainWindowTitle);
        return 0;
    }
    Application.Initialize();
    Application.CreateForm(formMain);
    Application.CreateForm(frmAbout);
    Application.CreateForm(frmSetings);
    frmSetings->Meter = &formMain->Meter;
    Application.CreateForm(frmStats);
    frmStats->Meter = &formMain->Meter;
    Application.Run();
    return 0;
}
