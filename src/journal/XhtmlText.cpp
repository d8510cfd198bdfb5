#include "journal/XhtmlText.h"

#include "platform/Cp1251Codec.h"

#include <QList>

namespace XhtmlText {

namespace {

bool allowedInXml(char32_t code)
{
    return code == 0x09 || code == 0x0A || code == 0x0D || (code >= 0x20 && code <= 0xD7FF)
           || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

} // namespace

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // toUcs4 hands a lone surrogate over as U+FFFD.
    for (char32_t code : text.toUcs4()) {
        if (!allowedInXml(code))
            code = 0xFFFD;
        switch (code) {
        case U'&':
            out += QStringLiteral("&amp;");
            continue;
        case U'<':
            out += QStringLiteral("&lt;");
            continue;
        case U'>':
            out += QStringLiteral("&gt;");
            continue;
        case U'"':
            out += QStringLiteral("&quot;");
            continue;
        case U'\'':
            out += QStringLiteral("&#39;");
            continue;
        default:
            break;
        }
        const QString character = QString::fromUcs4(&code, 1);
        if (code < 0x10000 && Cp1251Codec::canEncode(character))
            out += character;
        else
            out += QStringLiteral("&#%1;").arg(quint32(code));
    }
    return out;
}

} // namespace XhtmlText
