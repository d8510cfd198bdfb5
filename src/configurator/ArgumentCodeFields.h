#pragma once
// The values of the argument database that become fields of an argument code, and so
// travel in the argument table's write requests: type numbers, loop and address ranges
// and state IDs. The database comes inside a project file: a value that is not exactly
// what its field holds (an ID "ZZZ" or with a control character, a type number 300
// that two hex digits cannot carry) leaves its operand without a code, as an unknown
// operand has none.

#include <QString>

#include <optional>

namespace ArgumentCodeFields {

/// A whole decimal number from 0 to highest, as a field of the database reads as text
/// (an integer column, a real one without fraction, or a text of digits); blanks
/// around it are allowed. Nothing for an empty field (NULL), a fraction, a sign that
/// makes it negative, or any other text.
std::optional<int> number(const QString &field, int highest);

/// The field when it is exactly `width` upper-case hex digits, as requests carry them;
/// nothing otherwise. A lower-case letter fails too: the link takes replies in upper
/// case only, so a table entry holding one would never read back from the device.
std::optional<QString> hexDigits(const QString &field, int width);

} // namespace ArgumentCodeFields
