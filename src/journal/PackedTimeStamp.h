#pragma once
// The device's four-byte time stamp, sent as eight hex digits, least significant
// byte first ("AD37EA61" is the value 0x61EA37AD). Bit fields of the value:
//    0-5 second   6-11 minute   12-15 month   16-20 hour   21-25 day   26-31 year - 2000
// The month lies between the minute and the hour. A field out of its range takes
// a fixed fallback: second and minute 59, month 12, hour 23, day 1, year 2000.
// A stamp that lost digits on the line names no time: read as zeros it would pass
// for 1 December 2000.

#include "journal/DeviceTime.h"

#include <QStringView>

#include <optional>

namespace PackedTimeStamp {

struct Fields
{
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};

/// Digits of a whole stamp; more that follow are not part of it.
inline constexpr int kDigits = 8;

/// The 32-bit value of the text's first eight digits. Each two-digit pair is one
/// byte; a pair that is not hex counts as 0. Nothing when the text is shorter.
std::optional<quint32> value(QStringView text);

/// The six fields of a value, each already replaced by its fallback when out of range.
Fields fields(quint32 value);

/// The time the stamp names; null when the text holds fewer than eight digits or
/// its fields form no real date (31 April, 29 February of a common year), so the
/// record is shown as invalid.
DeviceTime decode(QStringView text);

} // namespace PackedTimeStamp
