/*
 * Checks the conversion between Windows colour values and QColor for plain 0x00BBGGRR values,
 * named constants and an unknown system colour index, which comes out black.
 */
#include "platform/WinColor.h"

#include <gtest/gtest.h>

TEST(WinColor, ToQColor_Table)
{
    struct Row { quint32 win; int r, g, b; };
    // Worked example for the first row: 0xF0CAA6 splits into red 0xA6 = 166, green 0xCA = 202 and
    // blue 0xF0 = 240.
    const Row rows[] = {
        {0xF0CAA6, 166, 202, 240}, // 0x00BBGGRR
        {WinColor::clRed, 255, 0, 0},
        {WinColor::clBlue, 0, 0, 255},
        {WinColor::clWindow, 255, 255, 255},
        {WinColor::clBtnFace, 240, 240, 240},
        {WinColor::clHighlight, 0x33, 0x99, 0xFF},
        {0xFF0000FF, 0, 0, 0}, // unknown system colour index
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.win);
        const QColor c = WinColor::toQColor(row.win);
        EXPECT_EQ(c.red(), row.r);
        EXPECT_EQ(c.green(), row.g);
        EXPECT_EQ(c.blue(), row.b);
    }
    // fromQColor reverses the first row and gives back the same 0x00BBGGRR value.
    EXPECT_EQ(WinColor::fromQColor(QColor(166, 202, 240)), 0xF0CAA6u);
}
