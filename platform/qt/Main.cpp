// The process entry: the application object, the backend, then the program's main block.
#include <QApplication>
#include <cstdlib>
#include <string>

#include "platform/Application.h"
#include "platform/Entry.h"
#include "platform/linux/SingleInstance.h"
#include "platform/qt/QtBackend.h"

namespace {

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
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
