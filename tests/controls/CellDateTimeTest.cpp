/*
 * Table-driven checks of CellDateTime's text conversions. readDate and readTime turn typed text
 * into an optional date or time, and writeText renders a date and time in the default format for
 * its DateTimeKind when the format argument is empty.
 */
#include "controls/CellDateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CellDateTime, ReadDate_DayFirstOrYearFirst)
{
    struct Row
    {
        std::string name;
        QString text;
        QDate expected;
    };
    // Day-first text with dots or slashes reads, and so does year-first text with dashes. A day
    // that does not exist in its month, a word and an empty string all give no date.
    const std::vector<Row> rows = {
        {"dots", QStringLiteral("31.12.2026"), QDate(2026, 12, 31)},
        {"slashes, short day", QStringLiteral("1/2/2026"), QDate(2026, 2, 1)},
        {"year first", QStringLiteral("2026-02-01"), QDate(2026, 2, 1)},
        {"impossible day", QStringLiteral("30.02.2026"), QDate()},
        {"words", QStringLiteral("вчера"), QDate()},
        {"empty", QString(), QDate()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // value_or(QDate()) maps "no date" to an invalid QDate, so the refused rows compare equal
        // to their QDate() expectation.
        EXPECT_EQ(CellDateTime::readDate(row.text).value_or(QDate()), row.expected);
    }
}

TEST(CellDateTime, ReadTime_WithSecondsAndHalfDays)
{
    struct Row
    {
        std::string name;
        QString text;
        QTime expected;
    };
    // Hour 24 is refused, and so is an hour above 12 that carries a half-day marker. "12:00 AM"
    // reads as midnight, and "1:30 PM" reads as 13:30.
    const std::vector<Row> rows = {
        {"hours and minutes", QStringLiteral("9:05"), QTime(9, 5)},
        {"seconds", QStringLiteral("23:59:58"), QTime(23, 59, 58)},
        {"afternoon", QStringLiteral("1:30 PM"), QTime(13, 30)},
        {"midnight", QStringLiteral("12:00 AM"), QTime(0, 0)},
        {"hour 24", QStringLiteral("24:00"), QTime()},
        {"13 PM", QStringLiteral("13:00 PM"), QTime()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CellDateTime::readTime(row.text).value_or(QTime()), row.expected);
    }
}

TEST(CellDateTime, WriteText_DefaultFormatsPerKind)
{
    EXPECT_EQ(CellDateTime::writeText(DateTimeKind::Date, {}, QDate(2026, 3, 4), QTime(10, 0)), QStringLiteral("04.03.2026"));
    // In this default time format the hour has no leading zero, while minutes and seconds are
    // padded and seconds are written even when zero, as in "7:08:09".
    EXPECT_EQ(CellDateTime::writeText(DateTimeKind::Time, {}, QDate(2026, 3, 4), QTime(7, 8, 9)), QStringLiteral("7:08:09"));
}

} // namespace
