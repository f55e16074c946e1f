// The autostart entry in the machine's Run key, switched by the main window's check box.
#include "shell/Autostart.h"

#include "core/RegistryPaths.h"
#include "forms/frmMain.h"
#include "platform/Application.h"

std::string AutostartCommandLine() {
    return "\"" + Application.ExeName() + "\" /hide";
}

void TformMain::CheckBox1Click(TObject*) {
    TRegistry registry;
    registry.RootKey = reg::HKEY_LOCAL_MACHINE_ROOT;
    registry.LazyWrite = false;  // the entry must reach the disk before a crash or a log-off
    registry.OpenKey(kRunKey, true);
    if (CheckBox1.Checked()) {
        registry.WriteString(kAutostartValue, AutostartCommandLine());
    } else {
        registry.DeleteValue(kAutostartValue);
    }
    registry.CloseKey();
}
