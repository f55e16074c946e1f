// Message boxes.
#include <QEventLoop>
#include <QMessageBox>

#include "platform/qt/QtBackend.h"
#include "platform/qt/QtPeers.h"

// Every form is disabled while the box is open: the others here, the owner by the box's
// modality. The box waits in a loop of its own rather than as an application-modal dialog,
// which would also block the tray icon's window: the tray keeps answering while a box is open.
TMsgBoxAnswer QtBackend::MessageBox(TForm* owner, const std::string& text,
                                    const std::string& caption, TMsgBoxKind kind) {
    QWidget* parent = owner == nullptr ? nullptr : WidgetOf(*owner);
    if (parent != nullptr && !parent->isVisible())
        parent = nullptr;
    // A box over a form that a modal form has disabled would be disabled with it: it goes over
    // the form that is still usable.
    if (parent != nullptr && !parent->isEnabled()) {
        parent = nullptr;
        for (const auto& [form, widget] : forms_) {
            if (widget != nullptr && widget->isVisible() && widget->isEnabled()) {
                owner = const_cast<TForm*>(form);
                parent = widget;
                break;
            }
        }
    }
    const bool question = kind == TMsgBoxKind::Question;
    QMessageBox box(question ? QMessageBox::Question : QMessageBox::Critical,
                    QString::fromStdString(caption), QString::fromStdString(text),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    box.setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::NonModal);
    box.setTextFormat(Qt::PlainText);
    if (question)
        box.setDefaultButton(QMessageBox::Yes);

    const std::vector<QPointer<QWidget>> disabled =
        DisableFormsExcept(parent != nullptr ? owner : nullptr);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    box.raise();
    box.activateWindow();
    // The application's end also ends the loop; the box then counts as answered No (or OK).
    if (box.isVisible())
        loop.exec();
    for (const QPointer<QWidget>& widget : disabled) {
        if (widget != nullptr)
            widget->setEnabled(true);
    }
    if (!question)
        return TMsgBoxAnswer::Ok;
    return box.clickedButton() == box.button(QMessageBox::Yes) ? TMsgBoxAnswer::Yes
                                                               : TMsgBoxAnswer::No;
}
