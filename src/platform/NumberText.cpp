/*
 * Parses integer texts in two steps. parseMagnitude first reads the sign, the hex prefix and the
 * digits into an unsigned 64-bit magnitude. parseInt64 and parseInt32 then narrow that magnitude
 * to their width: hex may wrap into the signed range, while decimal must fit it.
 */
#include "platform/NumberText.h"

#include <limits>

namespace NumberText {

int hexDigitValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

QStringView trimmedControl(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every unit up to U+0020 counts as blank, control characters included.
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

namespace {

struct ParsedNumber
{
    bool negative = false;
    bool hex = false;
    quint64 magnitude = 0;
};

std::optional<ParsedNumber> parseMagnitude(QStringView text)
{
    text = trimmedControl(text);
    ParsedNumber number;
    qsizetype pos = 0;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        number.negative = text[pos] == u'-';
        ++pos;
    }
    // The sign must come before the prefix: "-$10" parses, "$-10" does not.
    if (pos < text.size() && text[pos] == u'$') {
        number.hex = true;
        ++pos;
    } else if (pos + 1 < text.size() && text[pos] == u'0' && (text[pos + 1] == u'x' || text[pos + 1] == u'X')) {
        number.hex = true;
        pos += 2;
    }
    // A text that is only a sign or a prefix, such as "-" or "0x", gives nothing, as does an empty
    // one.
    if (pos >= text.size())
        return std::nullopt;
    const int base = number.hex ? 16 : 10;
    const quint64 limit = std::numeric_limits<quint64>::max();
    for (; pos < text.size(); ++pos) {
        int digit = hexDigitValue(text[pos]);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        // Refuses a digit that would overflow 64 bits. In decimal, 1844674407370955161 followed by
        // 5 gives the maximum; followed by 6 it is refused.
        if (number.magnitude > (limit - quint64(digit)) / quint64(base))
            return std::nullopt;
        number.magnitude = number.magnitude * quint64(base) + quint64(digit);
    }
    return number;
}

} // namespace

std::optional<qint64> parseInt64(QStringView text)
{
    auto number = parseMagnitude(text);
    if (!number)
        return std::nullopt;
    if (number->hex) {
        qint64 value = static_cast<qint64>(number->magnitude);
        // Negation runs in unsigned arithmetic: "-0x10" gives -16, and "0xFFFFFFFFFFFFFFFF" gives
        // -1.
        return number->negative ? qint64(0 - quint64(value)) : value;
    }
    const quint64 maxPositive = quint64(std::numeric_limits<qint64>::max());
    if (number->negative) {
        // A negative decimal may reach one past the positive maximum, so "-9223372036854775808"
        // gives the smallest qint64.
        if (number->magnitude > maxPositive + 1)
            return std::nullopt;
        return qint64(0 - number->magnitude);
    }
    if (number->magnitude > maxPositive)
        return std::nullopt;
    return qint64(number->magnitude);
}

std::optional<int> parseInt32(QStringView text)
{
    auto number = parseMagnitude(text);
    if (!number)
        return std::nullopt;
    if (number->hex) {
        // "0x80000000" gives the smallest int; "0x100000000" gives nothing.
        if (number->magnitude > 0xFFFFFFFFull)
            return std::nullopt;
        int value = static_cast<int>(static_cast<quint32>(number->magnitude));
        return number->negative ? int(0u - quint32(value)) : value;
    }
    const quint64 maxPositive = quint64(std::numeric_limits<int>::max());
    if (number->negative) {
        if (number->magnitude > maxPositive + 1)
            return std::nullopt;
        return int(qint64(0) - qint64(number->magnitude));
    }
    if (number->magnitude > maxPositive)
        return std::nullopt;
    return int(number->magnitude);
}

QString hexText(quint64 value, int minWidth)
{
    QString text = QString::number(value, 16).toUpper();
    // hexText(255, 4) gives "00FF". A text longer than minWidth is not cut.
    if (text.size() < minWidth)
        text.prepend(QString(minWidth - text.size(), u'0'));
    return text;
}

} // namespace NumberText
