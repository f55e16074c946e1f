// Date and time fields whose section under a click is selected, as a date-and-time picker
// selects the field the user clicks: typed digits then replace it. Without the selection
// two-digit fields ("HH", "dd") refuse every typed digit, since a third digit never fits.
#pragma once

#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimeEdit>

template <class Field>
class SectionSelectingField : public Field {
  public:
    explicit SectionSelectingField(QWidget* parent) : Field(parent) {
        this->lineEdit()->installEventFilter(this);
    }

  protected:
    // The clicks land on the field's line edit; the section is selected once the click has
    // placed the cursor.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool leftRelease = event->type() == QEvent::MouseButtonRelease &&
                                 static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        if (watched == this->lineEdit() && leftRelease) {
            QMetaObject::invokeMethod(
                this, [this] { this->setSelectedSection(this->currentSection()); },
                Qt::QueuedConnection);
        }
        return Field::eventFilter(watched, event);
    }
};

using TimeField = SectionSelectingField<QTimeEdit>;

// A date field whose calendar also opens from the keyboard, with F4 or Alt+Down, as a date
// picker's does.
class DateField : public SectionSelectingField<QDateEdit> {
  public:
    using SectionSelectingField::SectionSelectingField;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool opens = (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) ||
                           (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
        if (opens && calendarPopup() && !isReadOnly()) {
            OpenCalendar();
            return;
        }
        SectionSelectingField::keyPressEvent(event);
    }

  private:
    // The field opens its calendar only for a press on its arrow: it gets one there.
    void OpenCalendar() {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QPoint arrow =
            style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this)
                .center();
        QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        mousePressEvent(&press);
    }
};
