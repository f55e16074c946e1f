// The edit field's peer: a QLineEdit whose user edits the toolkit takes.
#include <QLineEdit>

#include "platform/Edit.h"
#include "platform/InputPeers.h"
#include "platform/qt/ControlPeer.h"

namespace {

// QLineEdit's own limit, which it also has when none is set.
constexpr int kNoLimit = 32767;

class QtEditPeer : public QtControlPeer, public EditPeer {
  public:
    explicit QtEditPeer(TEdit& edit)
        : QtControlPeer(edit, new QLineEdit(WidgetOf(*edit.Parent()))), edit_(edit) {
        QLineEdit* line = Line();
        line->setAlignment(AlignmentOf(edit.Alignment) | Qt::AlignVCenter);
        SetMaxLength(edit.MaxLength());
        SetReadOnly(edit.ReadOnly());
        SetText(edit.Text());
        // Only the user's edits: the program's texts are the toolkit's already.
        QObject::connect(line, &QLineEdit::textEdited, line,
                         [this](const QString& text) { edit_.UserSetText(text.toStdString()); });
    }

    void SetText(const std::string& text) override {
        const QString value = QString::fromStdString(text);
        if (QLineEdit* line = Line(); line != nullptr && line->text() != value)
            line->setText(value);
    }

    void SetMaxLength(int length) override {
        if (QLineEdit* line = Line())
            line->setMaxLength(length > 0 ? length : kNoLimit);
    }

    void SetReadOnly(bool readOnly) override {
        if (QLineEdit* line = Line())
            line->setReadOnly(readOnly);
    }

    void SelectAll() override {
        if (QLineEdit* line = Line())
            line->selectAll();
    }

  private:
    QLineEdit* Line() const { return qobject_cast<QLineEdit*>(Widget()); }

    TEdit& edit_;
};

}  // namespace

std::unique_ptr<ControlPeer> MakeEditPeer(TEdit& edit) {
    return std::make_unique<QtEditPeer>(edit);
}
