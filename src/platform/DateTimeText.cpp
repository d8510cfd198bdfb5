/*
 * Formats a date and time with a Delphi-style pattern and Russian month and day names. format
 * walks the pattern once. Quoted text is copied as it stands, and am/pm markers are matched first.
 * Runs of the same ASCII letter, in any case, are taken as one token. One flag carries whether the
 * last letter token was an hour, so that "m" right after it means minutes. "t" and "tt" expand by
 * calling format again, with "h:nn" or with the shared long-time pattern.
 */
#include "platform/DateTimeText.h"

#include <array>

namespace DateTimeText {

namespace {

const std::array<const char16_t *, 12> kShortMonths = {u"янв", u"фев", u"мар", u"апр", u"май", u"июн",
                                                       u"июл", u"авг", u"сен", u"окт", u"ноя", u"дек"};
const std::array<const char16_t *, 12> kLongMonths = {u"Январь", u"Февраль", u"Март",    u"Апрель",
                                                      u"Май",    u"Июнь",    u"Июль",    u"Август",
                                                      u"Сентябрь", u"Октябрь", u"Ноябрь", u"Декабрь"};
// Sunday comes first because dayOfWeek() gives 1 to 7 for Monday to Sunday, and % 7 turns Sunday
// into 0.
const std::array<const char16_t *, 7> kShortDays = {u"Вс", u"Пн", u"Вт", u"Ср", u"Чт", u"Пт", u"Сб"};
const std::array<const char16_t *, 7> kLongDays = {u"воскресенье", u"понедельник", u"вторник", u"среда",
                                                   u"четверг",     u"пятница",     u"суббота"};

// One pattern, "h:nn:ss" by default, is shared by all callers. setLongTimeFormat changes every
// later "tt".
QString &longTimePattern()
{
    static QString pattern = QStringLiteral("h:nn:ss");
    return pattern;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

int runLength(const QString &pattern, qsizetype pos)
{
    // Counting ignores case, so "Mm" is one two-letter token.
    const QChar first = pattern[pos].toLower();
    int n = 1;
    while (pos + n < pattern.size() && pattern[pos + n].toLower() == first)
        ++n;
    return n;
}

bool startsWithNoCase(const QString &pattern, qsizetype pos, QStringView word)
{
    return QStringView(pattern).mid(pos, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

bool usesTwelveHourClock(const QString &pattern)
{
    const QString lower = pattern.toLower();
    return lower.contains(u"am/pm") || lower.contains(u"a/p") || lower.contains(u"ampm");
}

} // namespace

QString shortMonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf16(kShortMonths[month - 1]) : QString();
}

QString longTimeFormat()
{
    return longTimePattern();
}

void setLongTimeFormat(const QString &pattern)
{
    longTimePattern() = pattern;
}

QString format(const QString &pattern, const QDateTime &dateTime)
{
    return format(pattern, dateTime.date(), dateTime.time());
}

QString format(const QString &pattern, const QDate &date, const QTime &time)
{
    // The pattern is checked once in advance, because the hour may come before its am/pm marker.
    const bool twelveHour = usesTwelveHourClock(pattern);
    QString out;
    bool lastWasHour = false;
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        const QChar ch = pattern[pos];
        const QChar lower = ch.toLower();
        if (ch == u'"' || ch == u'\'') {
            // A quote with no closing partner copies the rest of the pattern.
            qsizetype end = pattern.indexOf(ch, pos + 1);
            if (end < 0)
                end = pattern.size();
            out += pattern.mid(pos + 1, end - pos - 1);
            pos = end + 1;
            continue;
        }
        // An "a" that starts none of the three markers falls through and is copied as literal
        // text.
        if (lower == u'a') {
            const bool pm = time.hour() >= 12;
            if (startsWithNoCase(pattern, pos, u"am/pm")) {
                const bool upper = pattern[pos].isUpper();
                out += pm ? (upper ? u"PM" : u"pm") : (upper ? u"AM" : u"am");
                pos += 5;
                continue;
            }
            if (startsWithNoCase(pattern, pos, u"a/p")) {
                const bool upper = pattern[pos].isUpper();
                out += pm ? (upper ? u"P" : u"p") : (upper ? u"A" : u"a");
                pos += 3;
                continue;
            }
            if (startsWithNoCase(pattern, pos, u"ampm")) {
                // "ampm" is always written in capitals, whatever case the pattern uses.
                out += pm ? u"PM" : u"AM";
                pos += 4;
                continue;
            }
        }
        // Other characters, including non-ASCII letters, always advance by one.
        const int n = (lower.isLetter() && lower.unicode() < 128) ? runLength(pattern, pos) : 1;
        bool hourToken = false;
        switch (lower.unicode()) {
        case u'y':
            // For year 2026, "yy" gives "26" and "yyyy" gives "2026". A run of three counts as
            // four.
            out += n <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year()).rightJustified(4, u'0');
            break;
        case u'm':
            // In "h:mm" at 9:05, the ':' is no letter and keeps the flag, so "mm" writes "05"
            // instead of the month.
            if (lastWasHour && n <= 2) {
                out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            } else if (n == 1) {
                out += QString::number(date.month());
            } else if (n == 2) {
                out += twoDigits(date.month());
            } else if (n == 3) {
                out += shortMonthName(date.month());
            } else {
                out += date.month() >= 1 ? QString::fromUtf16(kLongMonths[date.month() - 1]) : QString();
            }
            break;
        case u'd':
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += twoDigits(date.day());
            else if (n == 3)
                out += QString::fromUtf16(kShortDays[date.dayOfWeek() % 7]);
            else
                out += QString::fromUtf16(kLongDays[date.dayOfWeek() % 7]);
            break;
        case u'h': {
            int hour = time.hour();
            if (twelveHour) {
                // On the twelve-hour clock, 0 becomes 12 and 13 becomes 1.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += n == 1 ? QString::number(hour) : twoDigits(hour);
            hourToken = true;
            break;
        }
        case u'n':
            out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            break;
        case u's':
            out += n == 1 ? QString::number(time.second()) : twoDigits(time.second());
            break;
        case u'z':
            // Milliseconds are padded to three digits only from "zzz" on.
            out += n < 3 ? QString::number(time.msec()) : QString::number(time.msec()).rightJustified(3, u'0');
            break;
        case u't':
            // This recursion stops because neither "h:nn" nor the default long pattern contains
            // "t".
            out += format(n == 1 ? QStringLiteral("h:nn") : longTimePattern(), date, time);
            break;
        case u'/':
            // The date separator is always a dot.
            out += u'.';
            break;
        default:
            // Any other run is copied as it stands, for example "xx" stays "xx".
            out += QString(n, ch);
            break;
        }
        // Only letters reset the "m after h means minutes" rule, as in Delphi.
        if (lower.isLetter())
            lastWasHour = hourToken;
        pos += n;
    }
    return out;
}

} // namespace DateTimeText
