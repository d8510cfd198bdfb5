/*
 * Reads typed date and time texts with anchored regular expressions, lets QDate and QTime reject
 * impossible numbers, and writes values back through DateTimeText. rewrite chains them by kind:
 * readTime or readDate, then writeText in the cell's pattern, so text that reads comes back
 * normalised and text that does not becomes a failure quoting it.
 */
#include "controls/CellDateTime.h"

#include "platform/DateTimeText.h"

#include <QRegularExpression>

namespace CellDateTime {

namespace {

// Three or more digits stand as written, so "026" is year 26. One or two digits go into the
// current century and move by 100 when more than 50 years off: with now at century start c plus
// 40, "95" gives c + 95, above now + 50, so c - 5.
int fullYear(int year, qsizetype digits)
{
    // Two-digit years fall in the 50 years around today, as the platform reads them.
    if (digits > 2)
        return year;
    const int now = QDate::currentDate().year();
    int full = now / 100 * 100 + year;
    if (full > now + 50)
        full -= 100;
    else if (full <= now - 50)
        full += 100;
    return full;
}

} // namespace

std::optional<QDate> readDate(QStringView text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,4})\s*[./-]\s*(\d{1,2})\s*[./-]\s*(\d{1,4})\s*$)"));
    const auto match = pattern.match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const QString first = match.captured(1);
    const QString last = match.captured(3);
    QDate date;
    // Separators may differ, so "31.12/2026" reads. A first field of three digits matches neither
    // branch, and the invalid QDate then returns nullopt.
    if (first.size() == 4) // year first: 2026-12-31
        date = QDate(first.toInt(), match.captured(2).toInt(), last.toInt());
    else if (first.size() <= 2)
        date = QDate(fullYear(last.toInt(), last.size()), match.captured(2).toInt(), first.toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> readTime(QStringView text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:[.,](\d{1,3}))?)?\s*(AM|PM|A|P)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    int hour = match.captured(1).toInt();
    const QString half = match.captured(5).toUpper();
    if (!half.isEmpty()) {
        // With AM/PM the hour must be 1 to 12: 12 AM gives 0, 12 PM gives 12, 9 PM gives 21.
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (half.startsWith(u'P') ? 12 : 0);
    }
    // The fraction counts as milliseconds padded on the right, so ".5" gives 500 and ".05" gives
    // 50; missing seconds and fraction read as 0.
    const QTime time(hour, match.captured(2).toInt(), match.captured(3).toInt(),
                     match.captured(4).leftJustified(3, u'0').toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QString defaultTextFormat(DateTimeKind kind)
{
    return kind == DateTimeKind::Time ? QStringLiteral("h:nn:ss") : QStringLiteral("dd/mm/yyyy");
}

QString writeText(DateTimeKind kind, const QString &pattern, const QDate &date, const QTime &time)
{
    const QString used = pattern.isEmpty() ? defaultTextFormat(kind) : pattern;
    if (kind == DateTimeKind::Time)
        return DateTimeText::format(used, zeroDate(), time);
    return DateTimeText::format(used, date, QTime(0, 0));
}

Result<QString> rewrite(const QString &text, DateTimeKind kind, const QString &pattern)
{
    if (kind == DateTimeKind::Time) {
        const auto time = readTime(text);
        if (!time)
            return Result<QString>::failure(QStringLiteral("'%1' is not a valid time").arg(text));
        return writeText(kind, pattern, zeroDate(), *time);
    }
    const auto date = readDate(text);
    if (!date)
        return Result<QString>::failure(QStringLiteral("'%1' is not a valid date").arg(text));
    return writeText(kind, pattern, *date, QTime(0, 0));
}

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

} // namespace CellDateTime
