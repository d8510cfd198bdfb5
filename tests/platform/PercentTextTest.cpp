/*
 * Checks that percentText gives the whole percent of position over maximum, cut down rather than
 * rounded: 2 of 3 gives 66%, and 2000000000 of 2100000000 gives 95%, so the product must not
 * overflow an int. A maximum of 0 or -1 gives 0%.
 */
#include "platform/PercentText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(PercentText, WholePercentOfTheMaximum)
{
    const struct
    {
        int position;
        int maximum;
        const char *text;
    } rows[] = {
        {0, 3, "0%"}, {1, 3, "33%"}, {2, 3, "66%"}, {3, 3, "100%"},
        {50, 100, "50%"},
        // A bar without steps divides by nothing.
        {0, 0, "0%"}, {5, 0, "0%"}, {1, -1, "0%"},
        // Large counts do not overflow.
        {2000000000, 2100000000, "95%"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.position << " of " << row.maximum);
        EXPECT_EQ(percentText(row.position, row.maximum), QString::fromLatin1(row.text));
    }
}
