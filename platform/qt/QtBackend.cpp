// The Qt backend's core: the instance, peers, screen metrics, keyboard routing and modal loops.
#include "platform/qt/QtBackend.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <QUrl>

#include "platform/Application.h"
#include "platform/linux/LocalClock.h"
#include "platform/linux/StartupNotification.h"
#include "platform/linux/store/XdgPaths.h"
#include "platform/qt/KeyMapping.h"
#include "platform/qt/QtPeers.h"

namespace {

// On X11 the launcher shows a busy cursor until the start that it announced says it is complete.
// Qt's X11 plugin says so for this process's own start when it shows the first window; a start
// that stays in the tray, or hands off to the running copy, shows none. On Wayland the window's
// activation with the token ends the launch.
void CompleteLaunch(const std::string& startupId) {
    if (!OnX11() || !SingleInstance::ValidToken(startupId))
        return;
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        CompleteStartup(x11->connection(), startupId);
}

}  // namespace

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Never destroyed: forms and timers that are freed at the very end of the process still talk to
// the backend then.
QtBackend& QtPlatform() {
    static QtBackend* const backend = new QtBackend();
    return *backend;
}

WindowApi& PlatformWindows() {
    return QtPlatform();
}

ConnectionApi& PlatformConnection() {
    return QtPlatform();
}

SessionApi& PlatformSession() {
    return QtPlatform();
}

RegistryApi& PlatformRegistry() {
    return QtPlatform().Registry();
}

LaunchAtLogin& PlatformLaunchAtLogin() {
    return QtPlatform().StartAtLogin();
}

FileApi& PlatformFiles() {
    return QtPlatform().Files();
}

QtBackend::QtBackend() : registry_(DefaultStorePath()), launchAtLogin_(DefaultAutostartPath()) {
    // The main window hides instead of closing; only the program decides when it ends.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(IconOf(kApplicationIcon));
    // What Qt draws with its own words (the save dialog, the message boxes' buttons, an edit
    // field's menu) speaks the session's language, from Qt's translations where the system has
    // them.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusChanged(now); });
    // The store's file that was no database is reported once, as soon as the loop runs.
    registry_.OnMovedAside([this](const std::string& path, const std::string& aside) {
        const std::string text = "Файл \"" + path +
                                 "\" не является базой данных Sekundar. Он переименован в \"" +
                                 aside + "\", счет продолжается в новой базе.";
        QMetaObject::invokeMethod(
            this,
            [text] {
                Application.Dispatch(
                    [&] { Application.MessageBox(text, Application.Title, TMsgBoxKind::Error); });
            },
            Qt::QueuedConnection);
    });
    // A normal end folds the database's log into its file.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { registry_.Close(); });
}

QtBackend::~QtBackend() = default;

bool QtBackend::QueryConnectionState(ConnectionState& state) {
    return probe_.Query(state);
}

TimeFormat QtBackend::CurrentTimeFormat() {
    return timeFormat_.Current();
}

// LC_NUMERIC decides, as for every number that Qt writes for this locale.
std::string QtBackend::DecimalSeparator() {
    return QLocale::system().decimalPoint().toStdString();
}

LocalMoment QtBackend::Now() {
    return ClockNow();
}

int QtBackend::OffsetMinutesAt(std::int64_t utc) {
    return ClockOffsetAt(utc);
}

bool QtBackend::ClaimSingleInstance() {
    if (!instance_.Claim())
        return false;
    TakeShowRequests();
    return true;
}

bool QtBackend::AwaitSingleInstance(std::chrono::milliseconds limit) {
    if (!instance_.ClaimWithin(limit))
        return false;
    TakeShowRequests();
    return true;
}

void QtBackend::ReleaseSingleInstance() {
    instance_.Release();
}

// A second copy's request shows the main window and brings it to the front. On Wayland the
// compositor moves the focus only for an activation token, which Qt's Wayland plugin takes
// from XDG_ACTIVATION_TOKEN when the window asks to be activated.
void QtBackend::TakeShowRequests() {
    instance_.SetShowHandler([](const std::string& token) {
        Application.Dispatch([token] {
            TForm* main = Application.MainForm();
            if (main == nullptr)
                return;
            if (!token.empty() && OnWayland())
                qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
            main->Show();
            main->BringToFront();
            CompleteLaunch(token);
        });
    });
}

// X11 launchers give a startup id, Wayland ones an activation token (GIO on Wayland gives both,
// the same); each windowing system honours its own.
void QtBackend::SetLauncherToken(const std::string& activationToken, const std::string& startupId) {
    const bool x11 = OnX11();
    const std::string& own = x11 ? startupId : activationToken;
    const std::string& other = x11 ? activationToken : startupId;
    launcherToken_ = own.empty() ? other : own;
}

// The running copy is found by its bus name or socket, not by its window's class and title;
// it gets the token that the launcher gave this copy, so that it may take the focus.
bool QtBackend::ActivateRunningInstance(const std::string&, const std::string&) {
    return instance_.RequestShow(launcherToken_);
}

QIcon IconOf(IconHandle icon) {
    if (icon != QtBackend::kApplicationIcon)
        return {};
    // Kept to the very end, like the backend: no picture outlives the application object.
    static const QIcon* const globe = new QIcon(QStringLiteral(":/sekundar.png"));
    return *globe;
}

std::unique_ptr<FormPeer> QtBackend::CreateFormPeer(TForm& form) {
    return MakeFormPeer(*this, form);
}

// A form inside a form does not occur; forms have form peers.
std::unique_ptr<ControlPeer> QtBackend::CreateControlPeer(TControl& control) {
    if (control.Kind() == ControlKind::Form)
        return nullptr;
    return MakeControlPeer(control);
}

// The window manager draws its frame outside the widget, and how big it is (if there is one at
// all: a bare X server has none) is known only once the window is on screen. The toolkit's
// outer size is therefore the widget's size, and the frame comes on top of it: every form
// keeps the client area its layout was made for, plus a title bar's height at the bottom
// where the layouts' outer heights count a Windows frame.
TPoint QtBackend::FrameSize(const TForm&) {
    return {0, 0};
}

TPoint QtBackend::DesktopSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {0, 0};
    const QSize size = screen->geometry().size();
    return {size.width(), size.height()};
}

void QtBackend::FormCreated(QWidget* widget, TForm& form) {
    forms_[&form] = widget;
}

void QtBackend::FormDestroyed(const TForm& form) {
    forms_.erase(&form);
    modalDisabled_.erase(&form);
}

TForm* QtBackend::FormOf(const QWidget* window) const {
    if (window == nullptr)
        return nullptr;
    for (const auto& [form, widget] : forms_) {
        if (widget == window)
            return const_cast<TForm*>(form);
    }
    return nullptr;
}

bool QtBackend::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (watched->isWidgetType())
                return RouteKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent&>(*event));
            break;
        // The user's time items may have changed: the next time text reads them again.
        case QEvent::LocaleChange:
            timeFormat_.Forget();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

// Keys reach the form before the focused control: its key handlers, Tab, the cancel button and
// Alt+F4 are the toolkit's. A key that the form used up never reaches the control. A key that
// the focused widget leaves travels on to its parents; the form sees it once, at its first stop.
bool QtBackend::RouteKey(QWidget* receiver, const QKeyEvent& event) {
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr)
        first = receiver->window();
    if (receiver != first)
        return false;
    TForm* form = FormOf(receiver->window());
    const std::optional<TKey> key = KeyOf(event.key());
    if (form == nullptr || !key)
        return false;
    TShiftState shift = ShiftStateOf(event.modifiers(), QApplication::mouseButtons());
    if (event.key() == Qt::Key_Backtab)
        shift |= ssShift;
    bool used = false;
    Application.Dispatch([&] { used = form->UserKeyDown(*key, shift); });
    if (used)
        return true;
    // Enter presses the button that has the focus, as in any dialog.
    auto* button = dynamic_cast<TButton*>(form->ActiveControl);
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (enter && (shift & (ssShift | ssCtrl | ssAlt)) == 0 && button != nullptr &&
        ControlOf(receiver) == button) {
        button->UserClick();
        return true;
    }
    return false;
}

// The user moved the focus (a click, or the window manager gave the window back): the form's
// active control follows.
void QtBackend::FocusChanged(QWidget* now) {
    auto* control = dynamic_cast<TWinControl*>(ControlOf(now));
    if (control == nullptr || control->Kind() == ControlKind::Form)
        return;
    if (TForm* form = control->OwnerForm())
        form->UserFocusChanged(control);
}

// The start-up is done: the main window is on screen, or the program stays in the tray.
void QtBackend::RunMessageLoop() {
    CompleteLaunch(launcherToken_);
    if (!Application.Terminated())
        QApplication::exec();
}

// exit, not quit: a GUI application's quit first asks every visible window to close, and the
// main window answers a close request by hiding, which cancels the quit.
void QtBackend::PostQuit() {
    QCoreApplication::exit(0);
}

void QtBackend::RunModalLoop(const TForm& form) {
    QEventLoop loop;
    while (form.ModalResult == mrNone && !Application.Terminated())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

// Each visible form has its own entry in the task bar, and a hidden one has none: the window
// manager lists exactly the windows on screen, so there is nothing to do here.
void QtBackend::SetTaskbarButton(bool, const std::string&) {}

std::vector<QPointer<QWidget>> QtBackend::DisableFormsExcept(const TForm* except) {
    std::vector<QPointer<QWidget>> disabled;
    for (const auto& [form, widget] : forms_) {
        if (form != except && widget != nullptr && widget->isEnabled()) {
            widget->setEnabled(false);
            disabled.emplace_back(widget);
        }
    }
    return disabled;
}

void QtBackend::EnableOtherForms(const TForm& modal, bool enable) {
    if (!enable) {
        modalDisabled_[&modal] = DisableFormsExcept(&modal);
        return;
    }
    const auto found = modalDisabled_.find(&modal);
    if (found == modalDisabled_.end())
        return;
    for (const QPointer<QWidget>& widget : found->second) {
        if (widget != nullptr)
            widget->setEnabled(true);
    }
    modalDisabled_.erase(found);
}

void QtBackend::OpenDocument(const std::string& target) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(target)));
}

TPoint QtBackend::CursorPos() {
    const QPoint at = QCursor::pos();
    return {at.x(), at.y()};
}

std::string QtBackend::ExeName() {
    return QCoreApplication::applicationFilePath().toStdString();
}

std::vector<std::string> QtBackend::Arguments() {
    std::vector<std::string> arguments;
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i)
        arguments.push_back(all[i].toStdString());
    return arguments;
}

IconHandle QtBackend::ApplicationIcon() {
    return kApplicationIcon;
}
