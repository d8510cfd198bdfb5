/*
 * Converts between Windows-1251 bytes and UTF-16. It uses arithmetic for ASCII and the contiguous
 * upper block, and a 64-entry table for 0x80..0xBF. The reverse direction uses a map built once
 * from that table. Exactly one byte comes out per UTF-16 unit, and one unit per byte.
 */
#include "platform/Cp1251Codec.h"

#include <array>
#include <unordered_map>

namespace {

// Code points of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F, 0x00..0x7F are ASCII.
constexpr std::array<char16_t, 64> kHighTable = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98: 0x98 has no letter
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

char16_t byteToUnicode(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return char16_t(0x0410 + (byte - 0xC0));
    return kHighTable[byte - 0x80];
}

const std::unordered_map<char16_t, unsigned char> &reverseTable()
{
    // Built on first use, and C++ static initialisation runs this only once even with concurrent
    // callers.
    static const std::unordered_map<char16_t, unsigned char> table = [] {
        std::unordered_map<char16_t, unsigned char> map;
        for (int b = 0x80; b < 0xC0; ++b)
            map.emplace(kHighTable[b - 0x80], static_cast<unsigned char>(b));
        return map;
    }();
    return table;
}

// -1 when the character has no byte.
int unicodeToByte(char16_t ch)
{
    // The ranges handled by arithmetic never reach the map.
    if (ch < 0x80)
        return ch;
    if (ch >= 0x0410 && ch <= 0x044F)
        return 0xC0 + (ch - 0x0410);
    const auto &table = reverseTable();
    auto it = table.find(ch);
    // Any character not in the map, including each half of a surrogate pair, gives -1.
    return it == table.end() ? -1 : it->second;
}

} // namespace

namespace Cp1251Codec {

QString decode(const char *data, qsizetype size)
{
    // Each byte makes exactly one UTF-16 unit, so the size is known before the loop.
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < size; ++i)
        out[i] = QChar(byteToUnicode(static_cast<unsigned char>(data[i])));
    return text;
}

QString decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}

QByteArray encode(const QString &text)
{
    // Every character writes exactly one byte, '?' included, so the array is filled completely.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    encodeInto(text, bytes.data());
    return bytes;
}

char *encodeInto(QStringView text, char *out)
{
    for (const QChar c : text) {
        const int b = unicodeToByte(c.unicode());
        *out++ = static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

bool canEncode(QChar ch)
{
    return unicodeToByte(ch.unicode()) >= 0;
}

bool canEncode(const QString &text)
{
    // Empty text passes.
    for (QChar ch : text)
        if (!canEncode(ch))
            return false;
    return true;
}

} // namespace Cp1251Codec
