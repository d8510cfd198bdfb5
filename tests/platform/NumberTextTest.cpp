/*
 * Table tests for NumberText: decimal and hex text parsed into 64 and 32 bit integers, nullopt for
 * anything that is not wholly a number, and upper-case hex output with a minimum width.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <optional>

TEST(NumberText, ParseInt64_Table)
{
    struct Row { const char *text; std::optional<qint64> expected; };
    // Hex takes a 0x, 0X or $ prefix and may carry a sign. Hex of up to 64 bits wraps into the
    // signed range, so all ones is -1, while one more digit is rejected.
    const Row rows[] = {
        // decimal
        {"0", 0}, {"42", 42}, {"-42", -42}, {"+7", 7}, {"  12 ", 12},
        {"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        // hex forms
        {"0x1A", 26}, {"0X1a", 26}, {"$ff", 255}, {"-0x10", -16}, {"0xFFFFFFFFFFFFFFFF", -1},
        {"0x10000000000000000", std::nullopt},
        // not numbers
        {"", std::nullopt}, {"   ", std::nullopt}, {"-", std::nullopt}, {"0x", std::nullopt},
        {"12a", std::nullopt}, {"1 2", std::nullopt}, {"0x1G", std::nullopt}, {"1.5", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(NumberText::parseInt64(QString::fromLatin1(row.text)), row.expected);
    }
}

TEST(NumberText, ParseInt32_HexWrapsDecimalDoesNot)
{
    struct Row { const char *text; std::optional<int> expected; };
    // Decimal must fit in 32 bits, but hex of up to 32 bits keeps its bit pattern, so 0x80000000
    // is INT32_MIN.
    const Row rows[] = {
        {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt},
        {"0xFFFFFFFF", -1}, {"0x80000000", INT32_MIN}, {"0x100000000", std::nullopt},
        {"$7FFFFFFF", INT32_MAX},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(NumberText::parseInt32(QString::fromLatin1(row.text)), row.expected);
    }
}

TEST(NumberText, HexText_UpperCaseWithMinimumWidth)
{
    // The width pads with zeros but never cuts digits: 0x1ab at width 2 still gives 1AB, and 0 at
    // width 0 gives "0".
    EXPECT_EQ(NumberText::hexText(0x2001, 4), QStringLiteral("2001"));
    EXPECT_EQ(NumberText::hexText(0xa, 2), QStringLiteral("0A"));
    EXPECT_EQ(NumberText::hexText(0x1ab, 2), QStringLiteral("1AB"));
    EXPECT_EQ(NumberText::hexText(0, 0), QStringLiteral("0"));
    EXPECT_EQ(NumberText::hexText(quint64(-1), 4), QStringLiteral("FFFFFFFFFFFFFFFF"));
}
