// The process entry: the application object, the backend, then the program's main block.
#include <QApplication>

#include "platform/Application.h"
#include "platform/Entry.h"
#include "platform/qt/QtBackend.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QtPlatform();
    const int exitCode = ProgramMain();
    // The forms' widgets go while the application object is still there.
    Application.Shutdown();
    return exitCode;
}
