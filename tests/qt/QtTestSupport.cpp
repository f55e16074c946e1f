// The Qt backend tests' shared set-up and the process entry that starts Qt offscreen.
#include "tests/qt/QtTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

void ResetForms() {
    if (formMain == nullptr) {
        Application.Initialize();
        Application.CreateForm(formMain);
        Application.CreateForm(frmAbout);
        Application.CreateForm(frmSetings);
        frmSetings->Meter = &formMain->Meter;
        Application.CreateForm(frmStats);
        frmStats->Meter = &formMain->Meter;
    }
    for (TForm* form : {static_cast<TForm*>(frmStats), static_cast<TForm*>(frmSetings),
                        static_cast<TForm*>(frmAbout), static_cast<TForm*>(formMain)}) {
        form->Handle();  // every form has its widgets, shown or not
        form->Hide();
        form->ModalResult = mrNone;
    }
    formMain->ActiveControl = &formMain->Button1;
}

void WhenLoopRuns(std::function<void()> action) {
    QTimer::singleShot(0, qApp, std::move(action));
}

bool WaitUntil(const std::function<bool()>& ready) {
    return QTest::qWaitFor(ready, 5000);
}

namespace {

bool Activate(QWidget& window) {
    return WaitUntil([&] {
        if (QApplication::activeWindow() == &window)
            return true;
        window.activateWindow();
        return false;
    });
}

}  // namespace

// The offscreen platform keeps a hidden window as its focus window, and then takes no new
// activation of that same window: another window takes the focus first.
bool ShowActive(TForm& form) {
    form.Show();
    QWidget& window = WidgetFor(form);
    if (QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 100))
        return true;
    QWidget bystander;
    bystander.show();
    Activate(bystander);
    bystander.hide();
    return Activate(window);
}

QWidget& WidgetFor(const TControl& control) {
    QWidget* widget = WidgetOf(control);
    if (widget == nullptr)
        throw std::logic_error("the control has no widget: " + control.Caption());
    return *widget;
}

int main(int argc, char** argv) {
    // Widgets without a display; the store and the autostart entry in a folder of the run's own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    // No bus at all: the probe finds the machine offline, and nothing starts a session bus.
    const QByteArray noBus = "unix:path=" + (home.path() + "/no-bus").toUtf8();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", noBus);
    qputenv("DBUS_SESSION_BUS_ADDRESS", noBus);
    QApplication application(argc, argv);
    QtPlatform();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The forms' widgets go before the application object does.
    Application.Shutdown();
    return result;
}
