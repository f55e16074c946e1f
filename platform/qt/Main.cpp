// The process entry: the application object, the backend, then the program's main block.
#include <QApplication>

#include "platform/Entry.h"
#include "platform/qt/QtBackend.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QtPlatform();
    return ProgramMain();
}
