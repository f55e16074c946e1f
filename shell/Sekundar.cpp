// The program's main block: hand off to a running copy, or create the windows and run.
#include <chrono>

#include "forms/TariffDialog.h"
#include "forms/UnitSetings.h"
#include "forms/UnitStats.h"
#include "forms/background.h"
#include "forms/frmMain.h"
#include "platform/Application.h"
#include "platform/Entry.h"
#include "platform/SessionApi.h"
#include "shell/Previnst.h"

namespace {

// A copy that starts while the running one ends may still find the instance held (the end
// began just after it looked, or the copy is ended without letting go), and hand off to a
// window that goes away, or to nobody. Such a copy is gone within a second or so; one that is
// starting up or hangs is waited for no longer than this.
constexpr std::chrono::milliseconds kEndingCopyWait{4000};

// True when the running copy took the hand-off and this copy is to end. Otherwise the copy
// found was ending, and this one has taken its place.
bool HandOff() {
    SessionApi& session = PlatformSession();
    const bool taken = session.ActivateRunningInstance(kMainWindowClass, kMainWindowTitle);
    // Even a taken request may have come just as the copy began to end.
    return !session.AwaitSingleInstance(taken ? std::chrono::milliseconds(0) : kEndingCopyWait);
}

}  // namespace

int ProgramMain() {
    CheckPrevInstance();
    if (PrevInstance && HandOff())
        return 0;
    // Given up before the windows go, so that a copy started now runs as the first.
    Application.OnTerminate = [] { PlatformSession().ReleaseSingleInstance(); };
    Application.Initialize();
    Application.CreateForm(formMain);
    Application.CreateForm(frmAbout);
    Application.CreateForm(frmSetings);
    frmSetings->Meter = &formMain->Meter;
    Application.CreateForm(frmStats);
    frmStats->Meter = &formMain->Meter;
    Application.CreateForm(frmTariff);
    frmTariff->Meter = &formMain->Meter;
    Application.Run();
    return 0;
}
