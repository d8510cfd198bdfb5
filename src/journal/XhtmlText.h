#pragma once
// Text put into an exported XHTML page in Windows-1251: the markup characters
// become entities, a character that Windows-1251 lacks becomes a numeric
// character reference, and a control character that XML forbids becomes U+FFFD,
// so that every page is well-formed whatever the texts hold.

#include <QString>

namespace XhtmlText {

QString escaped(const QString &text);

/// A text as a class name in the page's style sheet ("tbody .fire {...}"): every
/// character but an ASCII letter or digit, "-", "_" and a non-ASCII letter of
/// Windows-1251 becomes a CSS escape ("\3b " for ";"), as does a digit that would
/// begin the name. The result holds no markup character either, so a type name can
/// neither end the rule nor the style element, in an HTML or an XML reader alike.
QString cssClassName(const QString &text);

} // namespace XhtmlText
