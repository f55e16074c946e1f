// Message boxes and the save dialog.
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

#include "platform/qt/QtBackend.h"
#include "platform/qt/QtPeers.h"

// The owner's widget while it is on screen. A dialog over a form that a modal form has disabled
// would be disabled with it: it goes over the form that is still usable, which becomes `owner`.
QWidget* QtBackend::DialogParent(TForm*& owner) {
    QWidget* parent = owner == nullptr ? nullptr : WidgetOf(*owner);
    if (parent != nullptr && !parent->isVisible())
        parent = nullptr;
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
    return parent;
}

// Every form is disabled while the dialog is open: the others here, the owner by the dialog's
// modality. The dialog waits in a loop of its own rather than as an application-modal one,
// which would also block the tray icon's window: the tray keeps answering while it is open.
// The application's end also ends the loop.
void QtBackend::RunDialog(QDialog& dialog, TForm* owner, QWidget* parent) {
    dialog.setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::NonModal);
    const std::vector<QPointer<QWidget>> disabled =
        DisableFormsExcept(parent != nullptr ? owner : nullptr);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    if (dialog.isVisible())
        loop.exec();
    for (const QPointer<QWidget>& widget : disabled) {
        if (widget != nullptr)
            widget->setEnabled(true);
    }
}

TMsgBoxAnswer QtBackend::MessageBox(TForm* owner, const std::string& text,
                                    const std::string& caption, TMsgBoxKind kind) {
    QWidget* parent = DialogParent(owner);
    const bool question = kind == TMsgBoxKind::Question;
    QMessageBox box(question ? QMessageBox::Question : QMessageBox::Critical,
                    QString::fromStdString(caption), QString::fromStdString(text),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    if (question)
        box.setDefaultButton(QMessageBox::Yes);
    RunDialog(box, owner, parent);
    // A box that the application's end closed counts as answered No (or OK).
    if (!question)
        return TMsgBoxAnswer::Ok;
    return box.clickedButton() == box.button(QMessageBox::Yes) ? TMsgBoxAnswer::Yes
                                                               : TMsgBoxAnswer::No;
}

// Qt's file dialog, or the desktop's own (through the portal) where the platform theme gives one.
// The folder offered first is the user's documents, where people look for what they saved.
std::optional<SaveDialogChoice> QtBackend::SaveDialog(TForm* owner,
                                                      const SaveDialogRequest& request) {
    QWidget* parent = DialogParent(owner);
    QStringList filters;
    for (const SaveFileType& type : request.types)
        filters << QString::fromStdString(type.name + " (*." + type.extension + ")");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QFileDialog dialog(parent, QString::fromStdString(request.title), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // A name typed without an extension gets the chosen type's.
    const auto extensionOf = [&request](qsizetype index) {
        return index >= 0 && static_cast<std::size_t>(index) < request.types.size()
                   ? QString::fromStdString(
                         request.types[static_cast<std::size_t>(index)].extension)
                   : QString();
    };
    if (!filters.isEmpty()) {
        dialog.selectNameFilter(filters.front());
        dialog.setDefaultSuffix(extensionOf(0));
    }
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &filters, &extensionOf](const QString& filter) {
                         dialog.setDefaultSuffix(extensionOf(filters.indexOf(filter)));
                     });
    dialog.selectFile(QString::fromStdString(request.suggestedName));
    RunDialog(dialog, owner, parent);
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const qsizetype type = filters.indexOf(dialog.selectedNameFilter());
    return SaveDialogChoice{dialog.selectedFiles().front().toStdString(),
                            type < 0 ? 0 : static_cast<std::size_t>(type)};
}
