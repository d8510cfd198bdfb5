#include "dictionary/ReadReply.h"

#include "dictionary/SerialFrame.h"
#include "dictionary/ValueEncoding.h"

namespace {

constexpr qsizetype kIndexStart = 8;
constexpr qsizetype kSubIndexStart = 12;
constexpr qsizetype kLengthStart = SerialFrame::kHeaderLength;
constexpr qsizetype kDataStart = 16;

} // namespace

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
    reply.data = text.mid(kDataStart, 2 * qsizetype(reply.length)).toString();
    return reply;
}
