// The date field's peer: a date edit in the locale's short date format, with a calendar to pick
// the day from.
#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include "platform/CalendarDate.h"
#include "platform/InputPeers.h"
#include "platform/qt/ControlPeer.h"
#include "platform/qt/DateTimeFields.h"

namespace {

// The locale's short date format (LC_TIME decides), with the year in full: a field that shows
// "26" cannot tell 2026 from 1926.
QString ShortDateFormat() {
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(twoDigitYear, QStringLiteral("yyyy"));
    return format;
}

QDate QDateOf(int dayNumber) {
    const TCalendarDate date = CalendarDateOf(dayNumber);
    return {date.year, date.month, date.day};
}

class QtDateFieldPeer : public QtControlPeer, public DateFieldPeer {
  public:
    explicit QtDateFieldPeer(TDateTimePicker& picker)
        : QtControlPeer(picker, new DateField(WidgetOf(*picker.Parent()))), picker_(picker) {
        QDateEdit* edit = Edit();
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(ShortDateFormat());
        edit->setDateRange(QDateOf(TDateTimePicker::kFirstDay), QDateOf(TDateTimePicker::kLastDay));
        SetDay(picker.DayNumber());
        QObject::connect(edit, &QDateEdit::dateChanged, edit, [this](QDate date) {
            if (settingDay_ || !date.isValid())
                return;
            picker_.UserSetDayNumber(DayNumberOf({date.year(), date.month(), date.day()}));
        });
    }

    void SetDay(int dayNumber) override {
        QDateEdit* edit = Edit();
        if (edit == nullptr)
            return;
        settingDay_ = true;
        edit->setDate(QDateOf(dayNumber));
        settingDay_ = false;
    }

  private:
    QDateEdit* Edit() const { return qobject_cast<QDateEdit*>(Widget()); }

    TDateTimePicker& picker_;
    bool settingDay_ = false;  // the program's date, not the user's
};

}  // namespace

std::unique_ptr<ControlPeer> MakeDateFieldPeer(TDateTimePicker& picker) {
    return std::make_unique<QtDateFieldPeer>(picker);
}
