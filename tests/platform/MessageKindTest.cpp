/*
 * Checks the text and the Windows colour constant given to each message kind byte. Kinds 0, 1, 2
 * and 4 each have their own text and colour, while 3 and 200 fall back to the plain message in the
 * window text colour.
 */
#include "platform/MessageKind.h"

#include "platform/WinColor.h"

#include <gtest/gtest.h>

TEST(MessageKind, TextsAndColoursOfTheKindColumn)
{
    struct Row
    {
        quint8 kind;
        const char *text;
        quint32 colour;
    };
    const Row rows[] = {
        {0, "Информация", WinColor::clBlue},      {1, "Внимание", WinColor::clOlive},
        {2, "Ошибка", WinColor::clRed},           {4, "Подтверждение", WinColor::clGreen},
        // no kind: a plain message in the system's text colour
        {3, "Сообщение", WinColor::clWindowText}, {200, "Сообщение", WinColor::clWindowText},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.kind));
        EXPECT_EQ(messageKindText(row.kind), QString::fromUtf8(row.text));
        EXPECT_EQ(messageKindColour(row.kind), row.colour);
    }
}
