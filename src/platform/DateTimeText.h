#pragma once
// Date and time texts in the Delphi FormatDateTime manner, independent of the
// machine's locale: "hh:nn:ss", "dd.mm.yyyy", "dd mmm yyyy" (Russian month
// abbreviations), "hh:nnAM/PM". Device times are naive values: no time zone applies.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace DateTimeText {

/// Specifiers (any letter case): d dd ddd dddd, m mm mmm mmmm (minutes after h or hh),
/// yy yyyy, h hh, n nn, s ss, z zzz, t tt, am/pm a/p ampm, "/" date separator ".",
/// ":" time separator; text in '...' or "..." is copied. With am/pm the hour is on a
/// 12-hour clock (0 becomes 12).
QString format(const QString &pattern, const QDate &date, const QTime &time);
QString format(const QString &pattern, const QDateTime &dateTime);

/// "янв" ... "дек".
QString shortMonthName(int month);

/// The process's long time format used by "tt"; the message logs set it to "hh:nn".
QString longTimeFormat();
void setLongTimeFormat(const QString &pattern);

} // namespace DateTimeText
