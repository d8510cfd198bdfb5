#pragma once
// What the simulated device holds and how it misbehaves, read from a scenario file.
//
// One directive per line, fields separated by blanks, '#' starts a comment.
// Numbers are hex unless said otherwise; an address is controller.bus.node.
//
//   answer-time 5                       device's own answer time in ms (decimal), default 5
//   unknown silent                      read of an object not held: "silent" (default) or
//                                       "zeros" (answers the asked length of 00 bytes)
//   object 00.0A.0B 2001.00 2A          object data as hex bytes ("-" for none)
//   objects 01.00.00 2420.01-0F 0100    the same data for a range of sub-indices
//   select 01.00.00 2623.01 2623.03     writes to the first object choose what reads
//                                       of the second answer (a record selector)
//   record 01.00.00 2623.03 001010020005 <hex>
//                                       the answer of 2623.03 while the selector holds
//                                       the data 001010020005
//   formula 01.00.00 2100 8 0100 0101 003E FFFF
//                                       a formula object of 8 sub-indices (decimal) of
//                                       4 bytes: sub-index i holds tokens 2i-1 and 2i,
//                                       the rest is FF as erased memory holds
//   argtable 01.00.00 2200 16 0A01001F 80000005
//                                       an argument table of 16 entries (decimal) of 4
//                                       bytes: entry k at sub-index k + 1, the rest free
//                                       (00000000)
//   wire-baud 115200                    each answer also waits as long as the request and
//                                       the answer take on a line of that rate (8N1,
//                                       decimal); 0 (default) answers at once
//   fault <prefix> <count> <kind> [arg] faults for requests whose text starts with
//                                       prefix ("*" for every request); count is how
//                                       many such requests it spoils (decimal, "*" for all)
//
// Fault kinds: silent; late <ms>; wrong-head; lower-case; garbage [hex bytes before
// the frame]; stray-start (0x02 and junk before the frame); split <ms between
// bytes>; two-frames <text> (a frame with that text and the reply in one write);
// unsolicited <text> (that frame instead of the reply); bad-checksum; close (the
// line is closed instead of an answer, and the device ends); cut-data <digits kept>
// (a read's answer keeps that many of its data digits, decimal, under its length
// field as it was: digits lost on the line); length-field <hex> (a read's answer
// carries these two digits as its length field over its data as it was).
// The answers of the last two carry the checksum of what they hold.
// A write stores its data and answers the 14-character head. A formula or argument
// table has fixed 4-byte sub-indices: a write fills the start of one and keeps the
// rest; a write outside them, longer than 4 bytes or whose length field does not
// count its data bytes is refused (logged, not answered).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

struct Fault
{
    QString prefix;
    int remaining; ///< -1: every matching request
    QString kind;
    QString argument;
};

struct Scenario
{
    int answerTimeMs = 5;
    bool answerUnknownWithZeros = false;
    /// Key: objectKey(); value: data as upper-case hex digits.
    QHash<QString, QString> objects;
    /// Key: objectKey() of a record object; value: objectKey() of its selector.
    QHash<QString, QString> selectorOf;
    /// Key: objectKey() of a record object + "/" + selector data.
    QHash<QString, QString> records;
    QList<Fault> faults;
    /// Key: "CCBBNN IIII" of a formula or argument-table object; value: its number of
    /// 4-byte sub-indices, numbered from 1.
    QHash<QString, int> slotObjects;
    int wireBaud = 0;

    /// Bytes in each sub-index of a formula or argument table.
    static constexpr int kSlotBytes = 4;

    /// "CCBBNN IIII SS" in upper-case hex, the way requests name an object.
    static QString objectKey(const QString &address, const QString &indexSub);

    /// Parses a scenario; on failure returns false with the line and reason in error.
    static bool parse(const QString &text, Scenario &scenario, QString &error);
};
