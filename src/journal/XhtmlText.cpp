/*
 * Escapes text for Windows-1251 XHTML output. Code points outside XML 1.0's allowed Char ranges
 * become U+FFFD. Markup characters become entities. Anything not encodable, and every code point
 * at or above U+10000, becomes a decimal reference or a CSS escape.
 */
#include "journal/XhtmlText.h"

#include "platform/Cp1251Codec.h"

#include <QList>

namespace XhtmlText {

namespace {

bool allowedInXml(char32_t code)
{
    // These are the Char ranges of the XML 1.0 specification.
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
            // continue moves on to the next code point once the entity is written.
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
        // Example: U+1F600 is written as "&#128512;", since it lies above U+FFFF.
        if (code < 0x10000 && Cp1251Codec::canEncode(character))
            out += character;
        else
            out += QStringLiteral("&#%1;").arg(quint32(code));
    }
    return out;
}

QString cssClassName(const QString &text)
{
    QString out;
    const QList<uint> codes = text.toUcs4();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        // Forbidden code points are replaced before the name test, as in escaped.
        const char32_t code = allowedInXml(codes[i]) ? codes[i] : U'\uFFFD';
        const bool digit = code >= U'0' && code <= U'9';
        // "7a" or "-7a" would not be a name: such a digit is escaped.
        const bool leadingDigit = digit && (i == 0 || (i == 1 && codes[0] == U'-'));
        const bool asciiWord = (code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z') || code == U'-'
                               || code == U'_' || (digit && !leadingDigit);
        const QString character = QString::fromUcs4(&code, 1);
        const bool otherLetter = code >= 0x80 && code < 0x10000 && character.at(0).isLetter()
                                 && Cp1251Codec::canEncode(character);
        if (asciiWord || otherLetter)
            out += character;
        else
            out += u'\\' + QString::number(quint32(code), 16) + u' ';
    }
    return out;
}

} // namespace XhtmlText
