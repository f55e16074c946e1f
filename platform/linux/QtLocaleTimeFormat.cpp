// QtLocaleTimeFormat: TimeFormat from a QLocale's short time format.
#include "platform/linux/QtLocaleTimeFormat.h"

#include <QLocale>
#include <QString>
#include <vector>

namespace {

struct Token {
    QString field;    // a format field ("HH", "mm", "AP"); empty for literal text
    QString literal;  // the text of a literal, quotes resolved
};

bool IsFieldLetter(QChar c) {
    return QStringLiteral("hHmszaAtdMy").contains(c);
}

// Splits a Qt time format into fields and literal runs ('...' quotes text, '' a quote).
std::vector<Token> Tokens(const QString& format) {
    std::vector<Token> tokens;
    auto appendLiteral = [&tokens](const QString& text) {
        if (tokens.empty() || !tokens.back().field.isEmpty())
            tokens.push_back({});
        tokens.back().literal += text;
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            if (i + 1 < format.size() && format.at(i + 1) == u'\'') {
                appendLiteral(QStringLiteral("'"));
                i += 2;
                continue;
            }
            qsizetype end = i + 1;
            QString text;
            while (end < format.size()) {
                if (format.at(end) == u'\'') {
                    if (end + 1 < format.size() && format.at(end + 1) == u'\'') {
                        text += u'\'';
                        end += 2;
                        continue;
                    }
                    break;
                }
                text += format.at(end++);
            }
            appendLiteral(text);
            i = end + 1;
        } else if ((c == u'a' || c == u'A') && i + 1 < format.size() &&
                   (format.at(i + 1) == u'p' || format.at(i + 1) == u'P')) {
            tokens.push_back({format.mid(i, 2), {}});
            i += 2;
        } else if (IsFieldLetter(c)) {
            qsizetype end = i + 1;
            while (end < format.size() && format.at(end) == c)
                ++end;
            tokens.push_back({format.mid(i, end - i), {}});
            i = end;
        } else {
            appendLiteral(QString(c));
            ++i;
        }
    }
    return tokens;
}

bool IsDesignator(const QString& field) {
    return field.startsWith(u'a') || field.startsWith(u'A');
}

// The designator as the field shows it: "AP"/"A" in capitals, "ap"/"a" in small letters,
// "aP"/"Ap" as the locale writes it.
QString Designator(const QString& text, const QString& field) {
    if (field == QStringLiteral("AP") || field == QStringLiteral("A"))
        return text.toUpper();
    if (field == QStringLiteral("ap") || field == QStringLiteral("a"))
        return text.toLower();
    return text;
}

}  // namespace

TimeFormat TimeFormatOf(const QLocale& locale) {
    const std::vector<Token> tokens = Tokens(locale.timeFormat(QLocale::ShortFormat));
    int hour = -1;
    int designator = -1;
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        const QString& field = tokens[static_cast<std::size_t>(i)].field;
        if (hour < 0 && (field.startsWith(u'h') || field.startsWith(u'H')))
            hour = i;
        else if (designator < 0 && IsDesignator(field))
            designator = i;
    }

    TimeFormat format;
    QString designatorField;
    if (designator >= 0)
        designatorField = tokens[static_cast<std::size_t>(designator)].field;
    format.am = Designator(locale.amText(), designatorField).toStdString();
    format.pm = Designator(locale.pmText(), designatorField).toStdString();
    if (hour < 0)
        return format;

    const QString& hourField = tokens[static_cast<std::size_t>(hour)].field;
    format.leadingZero = hourField.size() >= 2;
    // "H" counts 0-23 even beside a designator; "h" is the 12-hour clock only with one.
    format.clock24 = hourField.startsWith(u'H') || designator < 0;
    format.designatorFirst = designator >= 0 && designator < hour;
    const std::size_t next = static_cast<std::size_t>(hour) + 1;
    if (next < tokens.size() && tokens[next].field.startsWith(u'm'))
        format.separator.clear();
    else if (next + 1 < tokens.size() && tokens[next].field.isEmpty() &&
             tokens[next + 1].field.startsWith(u'm'))
        format.separator = tokens[next].literal.toStdString();
    return format;
}

TimeFormat QtLocaleTimeFormat::Current() {
    if (!valid_) {
        cached_ = TimeFormatOf(QLocale::system());
        valid_ = true;
    }
    return cached_;
}
