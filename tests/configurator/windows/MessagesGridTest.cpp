/*
 * Checks how MessagesGrid lays a message log out in a TMultiGrid. The grid has four columns and
 * one header row. The first message fills the empty row one, each later message adds a row and
 * becomes the current row, and Clear goes back to the header plus one empty row. The fixture binds
 * the log to the view in its constructor and unbinds it in its destructor, so every Add and Clear
 * of the log reaches the grid in between.
 */
#include "configurator/windows/MessagesGrid.h"

#include "controls/TMultiGrid.h"
#include "platform/WinColor.h"

#include <gtest/gtest.h>

using namespace tunexa;

namespace {

class MessagesGridTest : public testing::Test
{
protected:
    // Members are built in declaration order, so grid and view already exist when the log is
    // bound.
    MessagesGridTest() { log.SetView(&view); }
    ~MessagesGridTest() override { log.SetView(nullptr); }

    TMultiGrid grid;
    // Declared after grid so that the pointer it takes is to a grid that is already constructed.
    MessagesGrid view{&grid};
    TMsgsList log;
};

} // namespace

TEST_F(MessagesGridTest, Header_TimeKindTextObject)
{
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.FixedRows(), 1);
    // Even with no message, the grid has two rows: the header and one empty row that the first
    // message takes.
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(1, 0)->Text(), "Тип");
    EXPECT_EQ(grid.Cells(2, 0)->Text(), "Сообщение");
    EXPECT_EQ(grid.Cells(3, 0)->Text(), "Объект");
}

TEST_F(MessagesGridTest, FirstMessage_TakesRowOneAndTheNextAddsARow)
{
    log.Add(MessageKind::Error, kNoNode, "Некорректное значение параметра", "Задержка:");
    // The first message fills row one instead of adding a row, so the count stays 2.
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(1, 1)->Text(), "Ошибка");
    EXPECT_EQ(grid.Cells(1, 1)->FontColor(), WinColor::clRed);
    EXPECT_EQ(grid.Cells(2, 1)->Text(), "Некорректное значение параметра");
    EXPECT_EQ(grid.Cells(3, 1)->Text(), "Задержка:");
    EXPECT_EQ(grid.Row(), 1);

    log.Add(MessageKind(3), kNoNode, "Текст", "-");
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(1, 2)->Text(), "Сообщение");
    EXPECT_EQ(grid.Cells(1, 2)->FontColor(), WinColor::clWindowText);
    EXPECT_EQ(grid.Row(), 2) << "the newest message is the current row";
    for (int col = 0; col < 4; ++col) {
        EXPECT_TRUE(grid.Cells(col, 2)->ReadOnly());
        EXPECT_EQ(grid.Cells(col, 2)->AlignmentH(), mahCenter);
        EXPECT_EQ(grid.Cells(col, 2)->AlignmentV(), mavCenter);
    }
    EXPECT_FALSE(grid.Cells(0, 2)->Text().isEmpty()) << "the time";
}

TEST_F(MessagesGridTest, Clear_LeavesTheHeaderAndOneEmptyRowForTheNext)
{
    log.Add(MessageKind::Information, kNoNode, "Открытие файла", "a.dcf");
    log.Add(MessageKind::Information, kNoNode, "Сохранение файла", "a.dcf");
    log.Clear();
    EXPECT_EQ(grid.RowCount(), 2);
    // Clear empties row one's text but keeps the row and leaves the header untouched.
    EXPECT_TRUE(grid.Cells(2, 1)->Text().isEmpty());
    EXPECT_EQ(grid.Cells(2, 0)->Text(), "Сообщение");

    log.Add(MessageKind::Confirmation, kNoNode, "Проверка завершена. Ошибок нет", "-");
    // After Clear, the next message reuses row one as in a fresh log, so the count stays 2 instead
    // of rising to 3.
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(2, 1)->Text(), "Проверка завершена. Ошибок нет");
}
