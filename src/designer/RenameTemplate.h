#pragma once
// The group rename's name template. A backslash and the letter after it stand for
// a value of the node being renamed:
//   \\  one backslash        \a  the node's address      \b  the bus unit's address
//   \c  the counter          \i  the present name        \t  the type name
//   \z  the zones text
// A backslash before any other character drops both; a backslash at the very end
// stays as it is. Every other character is copied.

#include <QString>

class TAddrNode;

namespace RenameTemplate {

/// The node's new name from the template, cut to the 32 characters a name can hold.
QString expand(const TAddrNode &node, const QString &pattern, qint64 counter);

} // namespace RenameTemplate
