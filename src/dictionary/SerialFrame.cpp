/*
 * Builds request frames and unpacks received ones for the device protocol. checksum adds the
 * text's hex pairs, and requestFrame wraps text and checksum in the start and end bytes.
 * acceptReply keeps only the part after the last reply start, then checks its characters and
 * header before stripping the checksum.
 */
#include "dictionary/SerialFrame.h"

#include "platform/Cp1251Codec.h"
#include "platform/NumberText.h"

namespace SerialFrame {

namespace {

bool isUpperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

QString checksum(QStringView text)
{
    unsigned sum = 0;
    // "0102A" adds 01 + 02 + 0A = 13, which gives "0D".
    for (qsizetype i = 0; i < text.size(); i += 2) {
        unsigned pair = 0;
        for (qsizetype j = i; j < i + 2 && j < text.size(); ++j) {
            const int digit = NumberText::hexDigitValue(text[j]);
            if (digit < 0)
                return QStringLiteral("00");
            pair = pair * 16 + unsigned(digit);
        }
        sum += pair;
    }
    // "FFFF" sums to 510, and 510 % 256 = 254 gives "FE".
    return QStringLiteral("%1").arg(sum % 256, 2, 16, QLatin1Char('0')).toUpper();
}

QByteArray requestFrame(const QString &textWithChecksum)
{
    QByteArray frame;
    frame.reserve(textWithChecksum.size() + 2);
    frame.append(kRequestStart);
    frame.append(Cp1251Codec::encode(textWithChecksum));
    frame.append(kFrameEnd);
    return frame;
}

std::optional<QString> acceptReply(const QByteArray &data, QStringView header)
{
    // With no 0x02 in the data, all of it is taken as the reply text.
    const qsizetype lastStart = data.lastIndexOf(kReplyStart);
    const QByteArray text = lastStart < 0 ? data : data.mid(lastStart + 1);
    for (const char c : text)
        if (!isUpperHex(c))
            return std::nullopt;
    const QString reply = QString::fromLatin1(text);
    // A text shorter than 14 characters cannot equal a full 14-character header.
    if (QStringView(reply).left(kHeaderLength) != header.left(kHeaderLength))
        return std::nullopt;
    // The checksum is dropped unread; a text under two characters gives an empty reply.
    return reply.left(std::max<qsizetype>(0, reply.size() - 2));
}

} // namespace SerialFrame
