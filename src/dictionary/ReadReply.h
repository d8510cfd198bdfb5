#pragma once
// The parts of a read reply, its checksum removed: a head of 14 characters that repeats
// the request's (command, controller, bus, node, index, sub-index), the length n in two
// hex digits, and the data, 2n hex digits from the 17th character:
//   010102032001000107      object 0x2001, sub-index 0, 1 byte: 07
// The length field says where the data ends. Digits after those 2n are no part of it;
// they are ignored when the reply is whole without them, and otherwise tell that the
// length field was hit on the line (the link does not check the reply's checksum):
//   01010203200300 02 0011 11   asked 2 bytes, counts 2: 0x0011, the last 11 ignored
//   01010203200300 01 11 11     asked 2 bytes, counts 1 with digits after: damaged
//   01010203200300 01 11        asked 2 bytes, counts 1: the device sent 0x11

#include <QString>
#include <QStringView>

#include <optional>

class TElement;

struct ReadReply
{
    /// Bytes in each sub-index of a formula and each entry of the argument table.
    static constexpr int kSlotBytes = 4;
    /// Bytes of one formula token; a formula sub-index holds two.
    static constexpr int kTokenBytes = 2;

    quint16 index = 0;
    quint8 subIndex = 0;
    /// Bytes the length field counts.
    int length = 0;
    /// The data digits that arrived, at most 2 x length.
    QString data;
    /// Characters that arrived after the 2 x length data digits.
    qsizetype digitsAfter = 0;

    /// Whether all 2 x length data digits arrived.
    bool isComplete() const { return data.size() == 2 * qsizetype(length); }

    /// Whether the element is a formula or the argument table, whose sub-indices are
    /// fixed slots of kSlotBytes.
    static bool isSlotObject(const TElement &element);
    /// Bytes a read request asks of the element: kSlotBytes for a formula sub-index
    /// and an argument-table entry (the element is then that object), its Size for
    /// any other object or sub-index.
    static int askedBytes(const TElement &element);
    /// Whether the data closes what it carries for the element, so that nothing after
    /// it could belong to it: a formula token FFFF (the end token), a free argument-table
    /// entry 00000000, a text string's 00 (its end). Integers and raw values never do.
    bool closesItself(const TElement &element) const;
    /// Whether the reply stands as the whole answer to a read of the element: all the
    /// digits its length counts arrived, and digits after them, if any, follow a count
    /// of at least what was asked or data that closes itself. A shorter count with
    /// digits after it is a length field damaged on the line; a shorter count alone is
    /// what the device sent (INTEGER16 answered 01 11 is 0x11).
    bool isWholeAnswerTo(const TElement &element) const;

    /// The parts of a reply text; nothing when it is shorter than head and length, or
    /// its index, sub-index or length is not hex.
    static std::optional<ReadReply> parse(QStringView text);
};
