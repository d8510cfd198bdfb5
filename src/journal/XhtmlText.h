#pragma once
// Text put into an exported XHTML page in Windows-1251: the markup characters
// become entities, a character that Windows-1251 lacks becomes a numeric
// character reference, and a control character that XML forbids becomes U+FFFD,
// so that every page is well-formed whatever the texts hold.

#include <QString>

namespace XhtmlText {

QString escaped(const QString &text);

} // namespace XhtmlText
