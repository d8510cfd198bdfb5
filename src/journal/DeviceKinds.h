#pragma once
// The six-character kind texts that object texts put in front of a loop device's
// address, and the column where the raw bytes of an object text begin.

#include <QString>

namespace DeviceKinds {

/// Object texts are padded with blanks to this width before their raw bytes.
inline constexpr int kObjectTextWidth = 55;

/// Kind 0-3 of a detector (address below 128): " Изв. ", " ИПД  ", " ИПТ  ",
/// " ИПР  "; a null text for any other kind.
QString detectorText(int kind);
/// Kind 0-3 of an input/output unit (address above 128): " БВВ  ", " БВВ  ",
/// " БВВП ", " БСП  "; a null text for any other kind.
QString ioUnitText(int kind);

/// The text padded with blanks to kObjectTextWidth (a longer text is kept whole),
/// then the raw part in brackets.
QString withRawPart(const QString &text, const QString &raw);

} // namespace DeviceKinds
