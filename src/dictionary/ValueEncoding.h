#pragma once
// How an element's value travels in a device request and reply: the length field
// and data of a write request, and the data of a read reply back into the value.
//   integer  length Size, the value in 2 x Size hex digits, two's complement
//   string   length characters + 1, each Windows-1251 code in 2 hex digits, then 00
//   octets   (OCTET_STRING) length = bytes, the hex digits as the user keeps them
//   raw      length Size, the hex digits as the device sent them (REAL32, DOMAIN, ...)
// Lengths and sub-indices are two hex digits on the line, so nothing above 255 is sent.

#include "platform/Result.h"

#include <QString>
#include <QStringView>

#include <optional>

class TElement;

namespace ValueEncoding {

/// Most data bytes a request or reply can announce in its two-digit length field.
inline constexpr int kMaxDataBytes = 0xFF;

/// "Объект 0x2001, субиндекс 3 «Name»": where a data error lies, for the user.
QString elementPlace(const TElement &element);

/// Two upper-case hex digits of a length, or an error when it does not fit them.
Result<QString> lengthField(int bytes, const TElement &element);

/// Length field and data of the element's value in a write request. Fails on an
/// integer text that is no number or does not fit Size bytes, a raw value that is
/// not exactly 2 x Size hex digits, a string the request cannot carry.
Result<QString> encode(const TElement &element);

/// Stores reply data (hex digits) into the element's ParameterValue. False, with the
/// value unchanged, when the data does not fit the element's kind: an integer whose
/// number does not fit Size bytes of its type, a raw value of other than Size bytes
/// (when Size is known), digits that are not hex pairs. An integer is kept as "0x" and
/// the digits sent ("2A" for UNSIGNED16 gives "0x2A"); signed data of exactly Size
/// bytes is sign-extended, so INTEGER8 FF reads as -1. Longer integer data is read at
/// its own width, sign-extended when signed, and kept as that number in Size bytes:
/// UNSIGNED8 "002A" gives "0x2A", INTEGER8 "FFFE" gives -2, INTEGER8 "00FE" (254) and
/// UNSIGNED8 "012A" do not fit. A string ends at its first 00.
bool decode(TElement &element, QStringView data);

/// True for a text of upper- or lower-case hex digits only (an empty text too).
bool isHexText(QStringView text);

/// The number of a short field of hex digits (an index, a length, a formula token);
/// nothing for an empty field, one that is not hex or one wider than 32 bits.
std::optional<uint> hexField(QStringView digits);

} // namespace ValueEncoding
