/*
 * Verifies the headers that the journal readers fetch. Layout-1 replies are parsed one by one and
 * their words summed; layout-2 data is read at fixed digit offsets and summed word by word. Both
 * set the newest position as W - 1.
 */
#include "journal/JournalHeader.h"

#include "journal/JournalHex.h"
#include "journal/JournalObjects.h"
#include "journal/TDataTransfer.h"

namespace JournalHeader {

Check checkType1(const QStringList &replies, quint8 firstSub, quint8 lastSub, quint16 &position)
{
    quint8 sum = 0;
    quint8 check = 0;
    for (const QString &reply : replies) {
        quint16 index = 0;
        quint8 subIndex = 0;
        quint8 length = 0;
        QString data;
        if (!chronika::TDataTransfer::ParseReply(reply, index, subIndex, length, data))
            return Check::Unreadable;
        if (index != JournalObjects::kType1Header)
            continue;
        const auto word = JournalHex::wordLittleEndian(QStringView(data).left(4));
        if (!word)
            return Check::Unreadable;
        // W 0x0000 wraps to position 0xFFFF.
        if (subIndex == firstSub)
            position = quint16(*word - 1);
        // The position word enters the sum as well.
        if (subIndex == lastSub)
            check = quint8(*word);
        else
            sum = quint8(sum + *word);
    }
    // Only low bytes count. Example: words 0x0010, 0x0002, 0x0003 and 0x0004 sum to 0x19, so a
    // check word of 0x0119 passes.
    return check == sum ? Check::Passed : Check::Mismatch;
}

Check checkType2(const QString &data, quint16 &position)
{
    const auto w = JournalHex::wordLittleEndian(QStringView(data).mid(4, 4));
    if (!w)
        return Check::Unreadable;
    position = quint16(*w - 1);
    const auto check = JournalHex::wordLittleEndian(QStringView(data).mid(28, 4));
    if (!check)
        return Check::Unreadable;
    // Digits 0-27 are bytes 1-14. A text shorter than 32 digits has already returned Unreadable at
    // the check-word read above.
    return type2Checksum(data.left(28)) == *check ? Check::Passed : Check::Mismatch;
}

quint16 type2Checksum(const QString &hexText)
{
    if (hexText.size() % 2 != 0)
        return 0;
    quint32 sum = 0;
    // Example: "3412" adds 0x34 at byte 0 and 0x12 << 8 at byte 1, giving 0x1234. The 32-bit sum
    // is cut to 16 bits on return.
    for (qsizetype i = 0; i < hexText.size(); i += 2) {
        const auto byte = JournalHex::value(QStringView(hexText).mid(i, 2));
        if (!byte)
            return 0;
        // Even bytes are the low halves of the words.
        sum += (i / 2) % 2 == 0 ? *byte : *byte << 8;
    }
    return quint16(sum);
}

} // namespace JournalHeader
