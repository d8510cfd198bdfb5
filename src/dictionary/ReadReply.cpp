/*
 * Cuts a read reply into index, sub-index, length and data at fixed character offsets, and judges
 * whether it answers a read of a given element in full. parse only splits the text and counts the
 * characters that arrived beyond the counted data. isWholeAnswerTo combines three checks:
 * completeness, the byte count a request asks, and closesItself, which looks for the end marker
 * each kind of element uses.
 */
#include "dictionary/ReadReply.h"

#include "dictionary/DictionaryConstants.h"
#include "dictionary/SerialFrame.h"
#include "dictionary/TElement.h"
#include "dictionary/ValueEncoding.h"

#include <algorithm>

namespace {

// In "010102032001000107" the index is "2001" at 8, the sub-index "00" at 12, the length "01" at
// 14 and the data "07" from 16.
constexpr qsizetype kIndexStart = 8;
constexpr qsizetype kSubIndexStart = 12;
constexpr qsizetype kLengthStart = SerialFrame::kHeaderLength;
constexpr qsizetype kDataStart = 16;
constexpr qsizetype kTokenDigits = 2 * ReadReply::kTokenBytes;

/// Whether one of the data's groups of `width` digits from its start is `group`.
bool holdsGroup(QStringView data, qsizetype width, QStringView group)
{
    // Only groups aligned on the start are compared, and a trailing partial group is skipped. With
    // width 4, "1FFFF000" splits into "1FFF" and "F000", so the FFFF it contains is not found.
    for (qsizetype digit = 0; digit + width <= data.size(); digit += width) {
        if (data.mid(digit, width).compare(group, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool ReadReply::isSlotObject(const TElement &element)
{
    return element.DataType == Dictionary::kFormulaDataType || element.DataType == Dictionary::kArgTableDataType;
}

int ReadReply::askedBytes(const TElement &element)
{
    return isSlotObject(element) ? kSlotBytes : int(element.Size);
}

bool ReadReply::closesItself(const TElement &element) const
{
    switch (element.DataType) {
    case Dictionary::kFormulaDataType:
        return holdsGroup(data, kTokenDigits, u"FFFF");
    case Dictionary::kArgTableDataType:
        return data == QLatin1String("00000000");
    case Dictionary::kOctetStringDataType:
        return false;
    default:
        // Any byte 00 ends a text string, wherever it falls among the bytes.
        return element.ValueKind == Dictionary::kStringKind && holdsGroup(data, 2, u"00");
    }
}

bool ReadReply::isWholeAnswerTo(const TElement &element) const
{
    if (!isComplete())
        return false;
    // Asked 2 bytes, "01 11" followed by "11" fails, because the count is short and has digits
    // after it. "01 11" alone passes.
    return digitsAfter == 0 || length >= askedBytes(element) || closesItself(element);
}

std::optional<ReadReply> ReadReply::parse(QStringView text)
{
    if (text.size() < kDataStart)
        return std::nullopt;
    const auto index = ValueEncoding::hexField(text.mid(kIndexStart, 4));
    const auto subIndex = ValueEncoding::hexField(text.mid(kSubIndexStart, 2));
    const auto length = ValueEncoding::hexField(text.mid(kLengthStart, 2));
    if (!index || !subIndex || !length)
        return std::nullopt;
    ReadReply reply;
    reply.index = quint16(*index);
    reply.subIndex = quint8(*subIndex);
    reply.length = int(*length);
    // mid stops at the end of the text, so data can be shorter than 2 x length; isComplete then
    // fails.
    reply.data = text.mid(kDataStart, 2 * qsizetype(reply.length)).toString();
    // "0101020320030002001111" gives data "0011" and 2 digits after.
    reply.digitsAfter = std::max<qsizetype>(0, text.size() - kDataStart - reply.data.size());
    return reply;
}
