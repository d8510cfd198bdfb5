#pragma once
// Windows-1251, the code page of every file, device request and password byte.
// All 256 bytes map both ways: the one unassigned byte 0x98 becomes U+0098, so a
// file survives a load and save unchanged.

#include <QByteArray>
#include <QString>

namespace Cp1251Codec {

QString decode(const QByteArray &bytes);
QString decode(const char *data, qsizetype size);

/// Characters outside the code page become '?'; check canEncode first where that matters.
QByteArray encode(const QString &text);
/// The same into a buffer of at least text.size() bytes; returns the end of what it wrote.
char *encodeInto(QStringView text, char *out);

bool canEncode(const QString &text);
bool canEncode(QChar ch);

} // namespace Cp1251Codec
