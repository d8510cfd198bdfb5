// The journal grids: one row per record in the colours of its event type, the
// "#" cell coloured by the record's validity, "Нет событий" for an empty journal.

#include "journal/JournalGrid.h"

#include "journal/TGridStyle.h"
#include "CollectionGridSurface.h"
#include "JournalRecords.h"
#include "support/QtPrinters.h"
#include "support/RecordingProgress.h"
#include "platform/IniDocument.h"
#include "platform/WinColor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JournalRecords;

namespace {

// The same numbers that the constructor writes into MainGridStyle.ini, so the expected colours can
// be compared with what the grid reads back.
constexpr quint32 kFireFont = 0xFFFFFF;
constexpr quint32 kFireBack = 0x3030E0;
constexpr quint32 kOkBack = 0x00A000;
constexpr quint32 kErrorBack = 0x0000C0;
constexpr quint32 kDefaultBack = 0xE8E8E8;

class JournalGridTest : public ::testing::Test
{
protected:
    // Writes the style file and fills header row 0 here; expectRow on row 0 then checks that
    // FillGrid leaves the headers in place.
    JournalGridTest()
    {
        IniDocument::fromText(QStringLiteral("[Type_1]\nType=Fire\nFont=0xFFFFFF\nBack=0x3030E0\n"
                                             "[Ok]\nBack=0x00A000\n[Error]\nBack=0x0000C0\n"
                                             "[Default]\nBack=0xE8E8E8\n"))
            .saveToFile(folder.filePath(QStringLiteral("MainGridStyle.ini")));
        for (int col = 0; col < 5; ++col)
            grid.Cells(col, 0)->SetText(JournalGrid::headerTexts()[col]);
    }

    QTemporaryDir folder;
    // Five columns and two rows to begin with; the tests expect FillGrid to change the row count
    // (5, 31, 2).
    CollectionGridSurface grid{5, 2};
    RecordingProgress progress;
    TLog journal{QStringLiteral("Журнал пожаров")};
    // Passed to FillGrid by reference; progress.cancel() sets it once setCancelFlag has pointed
    // progress at it.
    bool cancel = false;
};

// Compares the five cells of one row and names the column in any failure message.
void expectRow(CollectionGridSurface &grid, int row, const QStringList &texts)
{
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(grid.text(col, row), texts[col]) << "column " << col;
}

} // namespace

TEST_F(JournalGridTest, FillGrid_OneRowPerRecordNewestFirst_InTheColoursOfItsType)
{
    const TGridStyle mainStyle(folder.filePath(QStringLiteral("MainGridStyle.ini")));
    const EventRef fire = event(QStringLiteral("Fire"), QStringLiteral("Пожар"));
    const EventRef norm = event(QStringLiteral("Norm"), QStringLiteral("Норма")); // no style of its own
    journal.Add(record(at(2024, 5, 3, 10, 0, 5), fire, QStringLiteral(" Изв. 5")));
    journal.Add(record(at(2024, 5, 3, 9, 59, 0), norm, QStringLiteral("Зона 7")));
    journal.Add(new TLogEvent(DeviceTime(), nullptr, QString(), QStringLiteral("FFFFFFFF"), QStringLiteral("8000"),
                              QStringLiteral("3F"), true));
    journal.Add(record(at(2024, 5, 3, 9, 0, 0), fire, QStringLiteral(" ИПР  12"), true));

    // Rows follow the order in which the records were added, and the "#" cell counts from 1.
    JournalGrid::FillGrid(journal, grid, cancel, mainStyle, progress);

    ASSERT_EQ(grid.RowCount(), 5);
    expectRow(grid, 0, JournalGrid::headerTexts());
    expectRow(grid, 1, {"1", "10:00:05", "03 май 2024", "Пожар", " Изв. 5"});
    expectRow(grid, 2, {"2", "09:59:00", "03 май 2024", "Норма", "Зона 7"});
    // With no time the record shows its first code in brackets and an empty date, its third code
    // as the event and its second as the object.
    expectRow(grid, 3, {"3", "[ FFFFFFFF ]", "", "[ 3F ]", "[ 8000 ]"});
    expectRow(grid, 4, {"4", "09:00:00", "03 май 2024", "Пожар", " ИПР  12"});

    struct Colours
    {
        int row;
        quint32 font;
        quint32 back;
        quint32 indicatorBack;
    };
    // Norm has no section in the style file, so it gets black text on the Default background. An
    // invalid Fire record keeps the Fire colours, and only its "#" cell takes the Error
    // background.
    const Colours colours[] = {
        {1, kFireFont, kFireBack, kOkBack},
        {2, WinColor::clBlack, kDefaultBack, kOkBack},
        {3, WinColor::clBlack, kDefaultBack, kErrorBack},
        {4, kFireFont, kFireBack, kErrorBack}, // invalid: only the indicator tells
    };
    for (const Colours &c : colours) {
        SCOPED_TRACE(c.row);
        // Only the background of the "#" cell is checked.
        EXPECT_EQ(grid.Cells(0, c.row)->BackColor(), c.indicatorBack);
        for (int col = 1; col < 5; ++col) {
            EXPECT_EQ(grid.Cells(col, c.row)->FontColor(), c.font);
            EXPECT_EQ(grid.Cells(col, c.row)->BackColor(), c.back);
            EXPECT_TRUE(grid.Cells(col, c.row)->ReadOnly());
        }
    }
    // FillGrid steps once per record but begins no stage.
    ASSERT_EQ(progress.stages.size(), 0u); // the caller begins the stage
    EXPECT_EQ(progress.steps, 4);
}

TEST_F(JournalGridTest, MissingStyleFile_BlackOnWhiteEverywhere)
{
    const TGridStyle missing(folder.filePath(QStringLiteral("none.ini")));
    journal.Add(record(at(2024, 5, 3, 10, 0, 5), event(QStringLiteral("Fire"), QStringLiteral("Пожар")), "x", true));
    JournalGrid::FillGrid(journal, grid, cancel, missing, progress);
    // With no style file, all five cells, the indicator included, are black on white even for an
    // invalid record.
    for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(grid.Cells(col, 1)->FontColor(), WinColor::clBlack);
        EXPECT_EQ(grid.Cells(col, 1)->BackColor(), WinColor::clWhite);
    }
}

TEST_F(JournalGridTest, EmptyJournalAndCancel_ShowTheNoEventsRow)
{
    const TGridStyle mainStyle(folder.filePath(QStringLiteral("MainGridStyle.ini")));
    // Thirty records with no event fill 31 rows counting the header.
    for (int i = 0; i < 30; ++i)
        journal.Add(record(at(2024, 5, 3, 10, 0, i), nullptr, QStringLiteral("x")));
    JournalGrid::FillGrid(journal, grid, cancel, mainStyle, progress);
    ASSERT_EQ(grid.RowCount(), 31);

    // Cancel pressed while the second row is drawn.
    progress.setCancelFlag(&cancel);
    // Steps are not reset between fills: the first fill left 30, so step 32 is the second row of
    // this fill.
    progress.onStep = [this] {
        if (progress.steps == 32)
            progress.cancel();
    };
    JournalGrid::FillGrid(journal, grid, cancel, mainStyle, progress);
    ASSERT_EQ(grid.RowCount(), 2);
    expectRow(grid, 1, {"", "", "", "Нет событий", ""});
    // The "Нет событий" row uses the window colours, not the style file's colours.
    EXPECT_EQ(grid.Cells(3, 1)->FontColor(), WinColor::clWindowText);
    EXPECT_EQ(grid.Cells(3, 1)->BackColor(), WinColor::clWindow);

    // The cancelled fill left the flag set, so it is cleared before filling again.
    cancel = false;
    TLog empty(QStringLiteral("Основной журнал"));
    JournalGrid::FillGrid(empty, grid, cancel, mainStyle, progress);
    ASSERT_EQ(grid.RowCount(), 2);
    expectRow(grid, 1, {"", "", "", "Нет событий", ""});
}

TEST(JournalGrid, FittedEventColumnWidth_TheEventColumnTakesTheDifference)
{
    const QList<int> widths = {40, 74, 77, 237, 370};
    // The widths add up to 798, and the event column (237) takes the difference from the available
    // width less 5: 237 + 102 - 5 = 334.
    EXPECT_EQ(JournalGrid::FittedEventColumnWidth(widths, 900), 237 + 900 - 798 - 5);
    // 700 is 98 short of the total, so 237 - 98 - 5 = 134.
    EXPECT_EQ(JournalGrid::FittedEventColumnWidth(widths, 700), 237 - 98 - 5);
    // 237 - 698 - 5 would be negative, so the result is 0.
    EXPECT_EQ(JournalGrid::FittedEventColumnWidth(widths, 100), 0);
}
