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

/// The field in upper case when it is exactly `width` hex digits of either case;
/// nothing otherwise. Requests carry upper-case hex, and the database's queries
/// compare IDs without case, so an ID "00a" travels as "00A" and reads back as the
/// same state.
std::optional<QString> hexDigits(const QString &field, int width);

} // namespace ArgumentCodeFields
