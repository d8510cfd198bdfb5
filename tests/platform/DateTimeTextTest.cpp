/*
 * Checks DateTimeText::format, which expands pattern letters into date and time parts. In these
 * patterns nn is minutes, m is month except after h, mmm is a fixed Russian short month name,
 * AM/PM switches to a 12-hour clock with the marker's case kept, and quoted text is copied as it
 * stands.
 */
#include "platform/DateTimeText.h"

#include <gtest/gtest.h>

TEST(DateTimeText, Format_Table)
{
    struct Row { const char *pattern; QDate date; QTime time; const char *expected; };
    // In the d/m/yy row, each '/' in the pattern comes out as '.'.
    const Row rows[] = {
        {"hh:nn", {2011, 3, 7}, {9, 5, 0}, "09:05"},
        {"hh:nn:ss", {2011, 3, 7}, {23, 59, 58}, "23:59:58"},
        {"dd.mm.yyyy", {2011, 3, 7}, {0, 0}, "07.03.2011"},
        {"mm-dd-yyyy", {2011, 3, 7}, {0, 0}, "03-07-2011"},
        {"d/m/yy", {2011, 3, 7}, {0, 0}, "7.3.11"},
        {"dd mmm yyyy", {2024, 5, 1}, {0, 0}, "01 май 2024"},
        {"hh:nn:ss,  dd mmm yyyy", {2024, 12, 31}, {10, 30, 45}, "10:30:45,  31 дек 2024"},
        {"h:mm", {2024, 1, 1}, {7, 4}, "7:04"}, // m after h is minutes
        {"hh:nnAM/PM", {2011, 3, 7}, {9, 5}, "09:05AM"},
        {"hh:nnAM/PM", {2011, 3, 7}, {0, 15}, "12:15AM"},
        {"hh:nnAM/PM", {2011, 3, 7}, {12, 0}, "12:00PM"},
        {"hh:nnAM/PM", {2011, 3, 7}, {13, 7}, "01:07PM"},
        {"hh:nn am/pm", {2011, 3, 7}, {13, 7}, "01:07 pm"},
        {"hh:nn:ss.zzz", {2011, 3, 7}, {1, 2, 3, 4}, "01:02:03.004"},
        {"'at' hh\"h\"", {2011, 3, 7}, {5, 0}, "at 05h"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(DateTimeText::format(QString::fromUtf8(row.pattern), row.date, row.time),
                  QString::fromUtf8(row.expected));
    }
}

TEST(DateTimeText, ShortMonthNames_FixedRussianTable)
{
    const char *expected[] = {"янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(DateTimeText::shortMonthName(month), QString::fromUtf8(expected[month - 1]));
    EXPECT_TRUE(DateTimeText::shortMonthName(13).isEmpty());
}

TEST(DateTimeText, LongTimeFormat_UsedByTt)
{
    // The long time format is shared state, so it is put back at the end for other tests.
    const QString before = DateTimeText::longTimeFormat();
    DateTimeText::setLongTimeFormat(QStringLiteral("hh:nn"));
    // tt expands through the long time format, here hh:nn, giving 08:09.
    EXPECT_EQ(DateTimeText::format(QStringLiteral("tt"), QDate(2020, 1, 1), QTime(8, 9, 10)), QStringLiteral("08:09"));
    DateTimeText::setLongTimeFormat(before);
}
