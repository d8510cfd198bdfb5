#pragma once
// Date and time texts of grid cells: read as the user types them (day first,
// "31.12.2026", "31/12/2026" or "2026-12-31"; "9:05", "09:05:30", "9:05 PM") and
// written in the cell's Delphi-style pattern ("dd/mm/yyyy" writes "31.12.2026").

#include "controls/MultiGridTypes.h"
#include "platform/Result.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace CellDateTime {

std::optional<QDate> readDate(QStringView text);
std::optional<QTime> readTime(QStringView text);

/// "dd/mm/yyyy" for dates, "h:nn:ss" for times.
QString defaultTextFormat(DateTimeKind kind);

/// date or time written in pattern, or in the default pattern when it is empty.
QString writeText(DateTimeKind kind, const QString &pattern, const QDate &date, const QTime &time);

/// The text read as a date or time and written again in pattern; the platform's
/// conversion message when it does not read.
Result<QString> rewrite(const QString &text, DateTimeKind kind, const QString &pattern);

/// The zero date of the platform's date-time values, 30 December 1899.
QDate zeroDate();

} // namespace CellDateTime
