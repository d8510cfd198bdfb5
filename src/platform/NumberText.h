#pragma once
// Integer texts as the system reads and writes them: decimal with a sign, or hex
// with "0x" or "$" (the Delphi forms), and upper-case hex with a minimum width.

#include <QString>
#include <QStringView>

#include <optional>

namespace NumberText {

/// Decimal ("-12", "+7") or hex ("0x1A", "$1a", "-0x10"); blanks around are allowed.
/// Hex of up to 16 digits wraps into 64 bits ("0xFFFFFFFFFFFFFFFF" is -1);
/// a decimal outside 64 bits, an empty text or any other character gives nothing.
std::optional<qint64> parseInt64(QStringView text);

/// As parseInt64 for 32-bit values: a hex text up to 0xFFFFFFFF wraps into the
/// signed range ("0xFFFFFFFF" is -1), a decimal outside it gives nothing.
std::optional<int> parseInt32(QStringView text);

/// Upper-case hex of the value's low 64 bits, left-padded with '0' to minWidth.
QString hexText(quint64 value, int minWidth = 0);

/// The value of one hex digit in either letter case, or -1.
int hexDigitValue(QChar ch);

/// The Delphi Trim: strips characters up to and including ' ' at both ends.
QStringView trimmedControl(QStringView text);

} // namespace NumberText
