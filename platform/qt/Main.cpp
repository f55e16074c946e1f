// The process entry: a command of the command line, or the application object, the backend and
// the program's main block.
#include <QApplication>
#include <cstdlib>
#include <string>

#include "platform/Application.h"
#include "platform/Entry.h"
#include "platform/linux/LinuxCommandLine.h"
#include "platform/linux/SingleInstance.h"
#include "platform/qt/QtBackend.h"

namespace {

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

LinuxCommandLine* commandLine = nullptr;

}  // namespace

CommandLineApi& PlatformCommandLine() {
    return *commandLine;
}

int main(int argc, char** argv) {
    // A command runs before the application object exists: it needs no display (it works from a
    // text console or over ssh) and touches no window system, bus or single-instance name.
    LinuxCommandLine commands(argc, argv);
    commandLine = &commands;
    if (const auto exitCode = ProgramCommand())
        return *exitCode;
    // Read before the application object: Qt's X11 plugin takes DESKTOP_STARTUP_ID out of the
    // environment as it starts.
    const std::string activationToken = FromEnvironment("XDG_ACTIVATION_TOKEN");
    const std::string startupId = FromEnvironment("DESKTOP_STARTUP_ID");
    QApplication application(argc, argv);
    // The name that panels show for the tray icon and screen readers for the program; the
    // executable's name would be all lower case.
    QCoreApplication::setApplicationName(QStringLiteral("Sekundar"));
    // The desktop ties the windows to the menu entry and its icon by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(SingleInstance::kApplicationId));
    QtPlatform().SetLauncherToken(activationToken, startupId);
    const int exitCode = ProgramMain();
    // The forms' widgets go while the application object is still there.
    Application.Shutdown();
    return exitCode;
}
