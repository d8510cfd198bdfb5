#pragma once
// The frames of the device protocol, as pure functions.
//   request: 0x01, request text, checksum (2 upper-case hex digits), 0x05
//   reply:   0x02, reply text, checksum (2 hex digits), 0x05
// A request text starts with 14 characters (command, controller, bus, node, index,
// sub-index) that the device repeats at the start of its reply.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace SerialFrame {

inline constexpr char kRequestStart = '\x01';
inline constexpr char kReplyStart = '\x02';
inline constexpr char kFrameEnd = '\x05';
/// Command, controller, bus, node (2 digits each), index (4), sub-index (2).
inline constexpr int kHeaderLength = 14;

/// Sum modulo 256 of the text read as pairs of hex digits from its start (an odd
/// last digit is a pair of its own), as two upper-case digits. "0102" gives "03";
/// a pair that is not hex makes the whole checksum "00".
QString checksum(QStringView text);

/// 0x01 + text + checksum + 0x05, the bytes written for a request text.
QByteArray requestFrame(const QString &textWithChecksum);

/// The reply a received frame carries for the request with this header, or nothing.
/// Everything up to the last 0x02 is dropped; the rest must be upper-case hex only
/// and begin with the header. The last two characters (the checksum) are removed
/// without being checked: devices are known to send checksums nobody verifies.
std::optional<QString> acceptReply(const QByteArray &data, QStringView header);

} // namespace SerialFrame
