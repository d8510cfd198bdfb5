#pragma once
// Checks of an exported journal page: byte for byte against its golden file in
// tests/data/journal-export/, and with xmllint as HTML, as the browser reads it,
// and as XML after conversion to UTF-8. The two typographic quotes the page writes
// as the XHTML DTD's entities are resolved first, as a parser that loads that DTD
// would do; xmllint here does not fetch it.

#include <QString>

namespace ExportedPageCheck {

/// Empty when the page equals the golden file; else the first line that differs.
/// The page is then also copied beside the build as <golden stem>.actual.html.
QString goldenDifference(const QString &pagePath, const QString &goldenName);

/// False when xmllint is not installed; the tests then skip with a message.
bool xmllintAvailable();
/// xmllint's complaints about the Windows-1251 page read as HTML; empty when none.
QString htmlErrors(const QString &path);
/// xmllint's complaints about the page read as XML; empty when none.
QString xmlErrors(const QString &path);

} // namespace ExportedPageCheck
