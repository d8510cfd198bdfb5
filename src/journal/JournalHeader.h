#pragma once
// The header checks of both journal layouts, apart from the requests that fetch
// the headers.
//
// Layout 1: five 16-bit words (two data bytes each, least significant first):
// W = newest position + 1, three words that only enter the sum, and a check word
// whose low byte equals the low byte of the sum of the four words before it.
//
// Layout 2: 16 bytes; bytes 3-4 hold W, bytes 15-16 a check word equal to the sum,
// modulo 65536, of the seven little-endian words of bytes 1-14.

#include <QString>
#include <QStringList>

namespace JournalHeader {

enum class Check {
    Unreadable, ///< a reply or word could not be read
    Mismatch,   ///< all read, but the check word disagrees
    Passed,
};

/// Checks the replies of a layout-1 header read (sub-indices firstSub..lastSub of
/// the header object); replies of other objects are skipped. The position (W - 1,
/// wrapping like the device's 16-bit arithmetic) is set as soon as its word is read.
Check checkType1(const QStringList &replies, quint8 firstSub, quint8 lastSub, quint16 &position);

/// Checks the data of a layout-2 header; the position is set once bytes 3-4 are read.
Check checkType2(const QString &data, quint16 &position);

/// Sum modulo 65536 of the text's 16-bit words, first byte least significant (a
/// last lone byte counts as a low byte); 0 when the text is not whole hex bytes.
quint16 type2Checksum(const QString &hexText);

} // namespace JournalHeader
