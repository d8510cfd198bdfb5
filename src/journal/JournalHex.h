#pragma once
// Hex texts as journal replies carry them: bytes as two digits, 16-bit words least
// significant byte first ("3412" is 0x1234). Device replies hold upper-case digits;
// lower case is read as well.

#include <QString>
#include <QStringView>

#include <optional>

namespace JournalHex {

/// The value of a text made of hex digits only; nothing for an empty text, any
/// other character, or more than 8 digits.
std::optional<quint32> value(QStringView text);

/// Reads the digits most significant first; a character that is no hex digit
/// counts as the digit 0. Used for address bytes, which devices always send as hex.
int toIntLenient(QStringView text);

/// The 16-bit word of four digits, first byte least significant; nothing when the
/// text is not four hex digits.
std::optional<quint16> wordLittleEndian(QStringView text);

/// Two upper-case digits per byte, most significant digit first, at least `width`.
QString text(quint32 value, int width);

} // namespace JournalHex
