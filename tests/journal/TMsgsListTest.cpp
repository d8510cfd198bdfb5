// The reader's message log over a grid without a widget.

#include "journal/TMsgsList.h"

#include "CollectionGridSurface.h"
#include "support/QtPrinters.h"
#include "platform/DateTimeText.h"
#include "platform/WinColor.h"

#include <gtest/gtest.h>

using chronika::TEditorMsg;
using chronika::TMsgsList;

namespace {

// Each test gets a fresh log bound to a three-column, two-row grid surface: row 0 is the header
// and row 1 is the empty row the log fills first.
class TMsgsListTest : public ::testing::Test
{
protected:
    TMsgsListTest()
    {
        // A fixed clock makes the time column predictable: 09:05:42 shows as "09:05" in the
        // first-message test, because the log's hour-minute format drops the seconds.
        messages.Clock = [] { return QDateTime(QDate(2024, 3, 1), QTime(9, 5, 42)); };
    }

    // Members are built in declaration order, so the grid exists before the log that is given its
    // address and is destroyed after it.
    CollectionGridSurface grid{3, 2};
    TMsgsList messages{&grid};
};

} // namespace

TEST_F(TMsgsListTest, Header_NamesKindAndMessageColumns)
{
    // The header cell of column 0, the time column, has no caption.
    EXPECT_EQ(grid.text(0, 0), QString());
    EXPECT_EQ(grid.text(1, 0), QStringLiteral("Тип"));
    EXPECT_EQ(grid.text(2, 0), QStringLiteral("Сообщение"));
}

TEST_F(TMsgsListTest, FirstMessage_FillsRowOneWithoutAddingARow)
{
    messages.Add(TEditorMsg::Error, QStringLiteral("COM-порты отсутствуют"));
    // An empty log's first message reuses row 1 rather than appending a row, so the row count
    // stays at two.
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.text(0, 1), QStringLiteral("09:05"));
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("Ошибка"));
    EXPECT_EQ(grid.Cells(1, 1)->FontColor(), WinColor::clRed);
    EXPECT_EQ(grid.text(2, 1), QStringLiteral("COM-порты отсутствуют"));
    // Every cell of a message row is left-aligned, vertically centred and read-only, not only the
    // text cell.
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(grid.Cells(col, 1)->AlignmentH(), mahLeft);
        EXPECT_EQ(grid.Cells(col, 1)->AlignmentV(), mavCenter);
        EXPECT_TRUE(grid.Cells(col, 1)->ReadOnly());
    }
    // Every later time text of the process uses the message log's format.
    EXPECT_EQ(DateTimeText::longTimeFormat(), QStringLiteral("hh:nn"));
}

TEST_F(TMsgsListTest, Kinds_TextAndColourOfTheKindCell)
{
    // A raw kind byte, the label the kind cell should show and the font colour it should have.
    struct Case
    {
        quint8 kind;
        const char *text;
        quint32 colour;
    };
    // Kind 3 and the out-of-range 200 both fall back to the generic label and the window-text
    // colour.
    const Case cases[] = {
        {0, "Информация", 16711680}, {1, "Внимание", 32896}, {2, "Ошибка", 255},
        {4, "Подтверждение", 32768}, {3, "Сообщение", WinColor::clWindowText}, {200, "Сообщение", WinColor::clWindowText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Each case appends a row, so the row checked is always the last one: row 1 for the first
        // case and row 6 for the sixth.
        messages.Add(c.kind, QStringLiteral("текст"));
        const int row = grid.RowCount() - 1;
        EXPECT_EQ(grid.text(1, row), QString::fromUtf8(c.text));
        EXPECT_EQ(grid.Cells(1, row)->FontColor(), c.colour);
    }
}

TEST_F(TMsgsListTest, ThreeMessages_TakeRowsOneToThreeAndTheLastIsCurrent)
{
    for (const char *text : {"один", "два", "три"})
        messages.Add(TEditorMsg::Information, QString::fromUtf8(text));
    // Three messages take rows 1 to 3 of a four-row grid: the first fills the existing empty row
    // and the other two append.
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(messages.Count(), 3);
    EXPECT_EQ(grid.text(2, 1), QStringLiteral("один"));
    EXPECT_EQ(grid.text(2, 3), QStringLiteral("три"));
    // Adding a message moves the grid's current row to the newest message.
    EXPECT_EQ(grid.currentRow, 3);
    // Item is zero-based, so index 1 is the second message, whose grid row is 2.
    EXPECT_EQ(messages.Item(1).Text, QStringLiteral("два"));
}

TEST_F(TMsgsListTest, Clear_LeavesHeaderAndOneEmptyRow_AndTheNextMessageFillsIt)
{
    messages.Add(TEditorMsg::Warning, QStringLiteral("один"));
    messages.Add(TEditorMsg::Warning, QStringLiteral("два"));
    messages.Clear();
    EXPECT_EQ(messages.Count(), 0);
    // Clear keeps one blank row under the header, the same shape as a freshly built log.
    EXPECT_EQ(grid.RowCount(), 2);
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(grid.text(col, 1), QString());
    // The header survives Clear.
    EXPECT_EQ(grid.text(1, 0), QStringLiteral("Тип"));

    messages.Add(TEditorMsg::Confirmation, QStringLiteral("снова"));
    // After Clear the next message fills row 1 again instead of appending, so the count stays at
    // two.
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.text(2, 1), QStringLiteral("снова"));
}

TEST_F(TMsgsListTest, CanSelectCell_OnlyFilledCellsBelowTheHeader)
{
    EXPECT_FALSE(messages.CanSelectCell(1, 1)); // the empty row of an empty log
    messages.Add(TEditorMsg::Information, QStringLiteral("текст"));
    EXPECT_TRUE(messages.CanSelectCell(2, 1));
    // The header row is never selectable, even when filled.
    EXPECT_FALSE(messages.CanSelectCell(1, 0));
    // Row 5 lies outside the grid, which has only rows 0 and 1 here.
    EXPECT_FALSE(messages.CanSelectCell(2, 5));
    // For these arguments the expected width is 810 - 36 - 85 - 3 = 686.
    EXPECT_EQ(TMsgsList::MessageColumnWidth(810, 36, 85), 686);
}
