#pragma once
// Outside checks of an exported page with xmllint: as HTML, as the browser reads it,
// and as XML after conversion to UTF-8. The two typographic quotes the page writes
// as the XHTML DTD's entities are resolved first, as a parser that loads that DTD
// would do; xmllint here does not fetch it.

#include <QString>

namespace XhtmlCheck {

/// False when xmllint is not installed; the tests then skip with a message.
bool available();
/// xmllint's complaints about the Windows-1251 page read as HTML; empty when none.
QString htmlErrors(const QString &path);
/// xmllint's complaints about the page read as XML; empty when none.
QString xmlErrors(const QString &path);

} // namespace XhtmlCheck
