#pragma once
// The parts of a read reply, its checksum removed: a head of 14 characters that repeats
// the request's (command, controller, bus, node, index, sub-index), the length n in two
// hex digits, and the data, 2n hex digits from the 17th character:
//   010102032001000107      object 0x2001, sub-index 0, 1 byte: 07
// Digits after those 2n are no part of the data and are ignored: the length field
// alone says where the value ends.

#include <QString>
#include <QStringView>

#include <optional>

struct ReadReply
{
    quint16 index = 0;
    quint8 subIndex = 0;
    /// Bytes the length field counts.
    int length = 0;
    /// The data digits that arrived, at most 2 x length.
    QString data;

    /// Whether all 2 x length data digits arrived.
    bool isComplete() const { return data.size() == 2 * qsizetype(length); }

    /// The parts of a reply text; nothing when it is shorter than head and length, or
    /// its index, sub-index or length is not hex.
    static std::optional<ReadReply> parse(QStringView text);
};
