/*
 * Converts between journal hex texts and numbers. The strict readers report failure, and the
 * lenient one reads bad digits as 0.
 */
#include "journal/JournalHex.h"

#include "platform/NumberText.h"

namespace JournalHex {

std::optional<quint32> value(QStringView text)
{
    // At most eight digits, so the value always fits in 32 bits.
    if (text.isEmpty() || text.size() > 8)
        return std::nullopt;
    quint32 result = 0;
    for (const QChar c : text) {
        const int digit = NumberText::hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        result = result * 16 + quint32(digit);
    }
    return result;
}

int toIntLenient(QStringView text)
{
    int result = 0;
    // Example: "1G" reads as 0x10, that is 16.
    for (const QChar c : text)
        result = result * 16 + qMax(NumberText::hexDigitValue(c), 0);
    return result;
}

std::optional<quint16> wordLittleEndian(QStringView text)
{
    if (text.size() != 4)
        return std::nullopt;
    const auto low = value(text.left(2));
    const auto high = value(text.mid(2, 2));
    if (!low || !high)
        return std::nullopt;
    return quint16(*low | (*high << 8));
}

QString text(quint32 value, int width)
{
    // Example: text(0x1A, 4) gives "001A". A value needing more digits than width is not cut.
    return QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0')).toUpper();
}

} // namespace JournalHex
