// The device's packed four-byte time stamp.

#include "journal/PackedTimeStamp.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

/// The stamp of the given raw fields, packed by hand: bits 0-5 second, 6-11 minute,
/// 12-15 month, 16-20 hour, 21-25 day, 26-31 year - 2000; least significant byte first.
QString stamp(quint32 year, quint32 month, quint32 day, quint32 hour, quint32 minute, quint32 second)
{
    // Every raw value used below fits its field's width: second 63 fits 6 bits, hour 31 fits 5,
    // month 15 fits 4 and year 51 fits 6. So no row spills into a neighbouring field. For
    // stamp(24, 1, 2, 3, 4, 5), v is 5 | 4<<6 | 1<<12 | 3<<16 | 2<<21 | 24<<26 = 0x60431105.
    const quint32 v = second | minute << 6 | month << 12 | hour << 16 | day << 21 | year << 26;
    QString text;
    // Shifting by 8 * i takes byte i, starting from the least significant, as two zero-padded
    // upper-case hex digits. So 0x60431105 becomes "05114360".
    for (int i = 0; i < 4; ++i)
        text += QStringLiteral("%1").arg((v >> (8 * i)) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

} // namespace

TEST(PackedTimeStamp, Decode_WorkedValuesClampsAndCalendar)
{
    const struct
    {
        const char *name;
        QString text;
        const char *expected; // empty: no valid time
    } rows[] = {
        // worked values
        {"zeros: month 0 -> 12, day 0 -> 1", QStringLiteral("00000000"), "2000-12-01 00:00:00"},
        {"all ones: every field clamped, year 63 -> 2000", QStringLiteral("FFFFFFFF"), "2000-12-31 23:59:59"},
        {"least significant byte first", QStringLiteral("AD37EA61"), "2024-03-15 10:30:45"},
        {"lower-case digits", QStringLiteral("ad37ea61"), "2024-03-15 10:30:45"},
        // clamps
        {"year field 50 kept", stamp(50, 6, 1, 0, 0, 0), "2050-06-01 00:00:00"},
        {"year field 51 -> 2000", stamp(51, 6, 1, 0, 0, 0), "2000-06-01 00:00:00"},
        {"hour 24 -> 23", stamp(24, 1, 2, 24, 0, 0), "2024-01-02 23:00:00"},
        {"hour 31 -> 23", stamp(24, 1, 2, 31, 0, 0), "2024-01-02 23:00:00"},
        {"minute 60 -> 59", stamp(24, 1, 2, 3, 60, 0), "2024-01-02 03:59:00"},
        {"second 63 -> 59", stamp(24, 1, 2, 3, 4, 63), "2024-01-02 03:04:59"},
        {"month 13 -> 12", stamp(24, 13, 2, 3, 4, 5), "2024-12-02 03:04:05"},
        {"month 15 -> 12", stamp(24, 15, 2, 3, 4, 5), "2024-12-02 03:04:05"},
        {"day 0 -> 1", stamp(24, 5, 0, 3, 4, 5), "2024-05-01 03:04:05"},
        // calendar
        {"29 February of a leap year", stamp(4, 2, 29, 12, 0, 0), "2004-02-29 12:00:00"},
        {"29 February 2000", stamp(0, 2, 29, 12, 0, 0), "2000-02-29 12:00:00"},
        {"29 February of a common year", stamp(3, 2, 29, 12, 0, 0), ""},
        {"31 April", stamp(24, 4, 31, 12, 0, 0), ""},
        {"31 December", stamp(24, 12, 31, 12, 0, 0), "2024-12-31 12:00:00"},
        // short and damaged texts: fewer than eight digits name no time
        {"empty text", QString(), ""},
        {"two digits", QStringLiteral("AD"), ""},
        {"seven digits", QStringLiteral("AD37EA6"), ""},
        {"digits beyond the eighth are not part of it", QStringLiteral("AD37EA61FF"), "2024-03-15 10:30:45"},
        {"pair that is not hex counts as 0", QStringLiteral("AD37EAG1"), "2000-03-07 10:30:45"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A result with no valid time is compared by its text form, so the rows that expect no
        // time expect the empty string.
        EXPECT_EQ(PackedTimeStamp::decode(row.text).toString(), QString::fromUtf8(row.expected))
            << row.text.toStdString();
    }
}

// value() reads only the first eight digits, as byte pairs from the least significant: digits past
// the eighth are dropped, and seven digits give no value at all.
TEST(PackedTimeStamp, Value_PairsAreBytesLeastSignificantFirst)
{
    EXPECT_EQ(PackedTimeStamp::value(QStringLiteral("AD37EA61")), 0x61EA37ADu);
    EXPECT_EQ(PackedTimeStamp::value(QStringLiteral("01020304FF")), 0x04030201u);
    EXPECT_EQ(PackedTimeStamp::value(QStringLiteral("0102030")), std::nullopt);
}

TEST(DeviceTime, NullComparesOlderThanEveryTime)
{
    // fromFields returns an optional that is empty when a field is out of range, as hour 24 below
    // shows. The dereferences here depend on these fields being valid.
    const DeviceTime earliest = *DeviceTime::fromFields(2000, 1, 1, 0, 0, 0);
    const DeviceTime later = *DeviceTime::fromFields(2000, 1, 1, 0, 0, 1);
    EXPECT_TRUE(DeviceTime().isNull());
    // A null time sorts before even the earliest time a stamp can hold, midnight of 1 January
    // 2000.
    EXPECT_LT(DeviceTime(), earliest);
    EXPECT_LT(earliest, later);
    // The order holds across a year boundary, so a later year wins even when every smaller field
    // is lower.
    EXPECT_LT(*DeviceTime::fromFields(2023, 12, 31, 23, 59, 59), *DeviceTime::fromFields(2024, 1, 1, 0, 0, 0));
    EXPECT_FALSE(DeviceTime::fromFields(2024, 1, 1, 24, 0, 0));
}
