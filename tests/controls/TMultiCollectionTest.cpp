/*
 * Checks TMultiCollection, the store of TMultiCell objects indexed by column and row behind a
 * grid, and how its cells report to a CellHost. Resizing keeps existing cells and their texts.
 * Settings made on the whole collection reach every cell, including cells made later, until a cell
 * overrides them, and type-specific rules govern progress, combo and date-time text. RecordingHost
 * stands in for the grid and logs each notification with its column and row so that the order of
 * events can be compared.
 */
#include "controls/CellHost.h"
#include "platform/SystemError.h"
#include "controls/TMultiCollection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records what the cells tell their grid.
class RecordingHost : public CellHost
{
public:
    // One logged notification. Column events use row -1, value holds the tag or the checked state
    // as 0 or 1, and text and access events log 0.
    struct Call
    {
        std::string what;
        int col;
        int row;
        int value;
        bool operator==(const Call &) const = default;
    };

    // Repaint requests are only counted, so calls holds just the events the tests compare.
    void cellChanged(int, int) override { ++repaints; }
    void cellTextSet(TMultiCell &cell) override { calls.push_back({"text", cell.Col(), cell.Row(), 0}); }
    void cellAccessChanged(TMultiCell &cell) override { calls.push_back({"access", cell.Col(), cell.Row(), 0}); }
    void cellTagChanged(TMultiCell &cell, int value) override { calls.push_back({"tag", cell.Col(), cell.Row(), value}); }
    void cellChecked(TMultiCell &cell) override { calls.push_back({"check", cell.Col(), cell.Row(), cell.Checked()}); }
    void columnTagChanged(int col, int value) override { calls.push_back({"columnTag", col, -1, value}); }

    std::vector<Call> calls;
    int repaints = 0;
};

class Cells : public ::testing::Test
{
protected:
    RecordingHost host;
    // Every test starts with 3 columns by 3 rows, wired to host.
    TMultiCollection cells{&host, 3, 3};
};

TEST_F(Cells, RowCountUpAndDown_KeepsTheFirstCellsAndTheirTexts)
{
    cells.setRowCount(2);
    cells.cell(0, 0)->SetText(QStringLiteral("a"));
    cells.cell(2, 1)->SetText(QStringLiteral("b"));
    // Growing to 5 rows and shrinking back to 2 must keep the first cells. The texts at (0,0) and
    // (2,1) survive, and row 2 no longer exists.
    cells.setRowCount(5);
    cells.setRowCount(2);
    for (int col = 0; col < cells.Count(); ++col)
        EXPECT_EQ(cells.GetItem(col)->MultiCellsList()->Count(), 2);
    EXPECT_EQ(cells.cell(0, 0)->Text(), QStringLiteral("a"));
    EXPECT_EQ(cells.cell(2, 1)->Text(), QStringLiteral("b"));
    EXPECT_EQ(cells.cell(2, 2), nullptr);
}

TEST_F(Cells, ColCountUpAndDown_NewColumnsHaveAllRows)
{
    cells.cell(1, 2)->SetText(QStringLiteral("kept"));
    cells.setColCount(5);
    // A new column gets as many cells as there are rows, and each cell knows its own column and
    // row.
    EXPECT_EQ(cells.GetItem(4)->MultiCellsList()->Count(), 3);
    EXPECT_EQ(cells.cell(4, 2)->Col(), 4);
    EXPECT_EQ(cells.cell(4, 2)->Row(), 2);
    cells.setColCount(2);
    EXPECT_EQ(cells.Count(), 2);
    EXPECT_EQ(cells.cell(1, 2)->Text(), QStringLiteral("kept"));
}

TEST_F(Cells, OutsideIndices_GiveNoCell)
{
    EXPECT_EQ(cells.cell(-1, 0), nullptr);
    EXPECT_EQ(cells.cell(0, -1), nullptr);
    // 3 is one past the last index in both directions, so it gives no cell, just as -1 does.
    EXPECT_EQ(cells.cell(3, 0), nullptr);
    EXPECT_EQ(cells.cell(0, 3), nullptr);
}

TEST_F(Cells, ClearBody_KeepsTheHeaderRow)
{
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row)
            cells.cell(col, row)->SetText(QStringLiteral("x"));
    }
    cells.cell(1, 2)->SetCellType(mctDateTime);
    cells.cell(1, 2)->SetText(QStringLiteral("01.02.2026"));
    // With these arguments every column keeps row 0 and loses the text of every row below it, the
    // date-time cell included.
    cells.clearBody(0, 1);
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(cells.cell(col, 0)->Text(), QStringLiteral("x"));
        EXPECT_TRUE(cells.cell(col, 1)->Text().isEmpty());
        EXPECT_TRUE(cells.cell(col, 2)->Text().isEmpty());
    }
}

TEST_F(Cells, GridSettings_ReachCellsMadeLater_OwnSettingWinsUntilTheNextGridSetting)
{
    cells.setAlignmentH(mahCenter);
    cells.setBackColor(0x123456);
    cells.setRowCount(4);
    TMultiCell *added = cells.cell(0, 3);
    // Cells added by a later row change take the values of earlier settings made on the whole
    // collection.
    EXPECT_EQ(added->AlignmentH(), mahCenter);
    EXPECT_EQ(added->BackColor(), 0x123456u);

    added->SetAlignmentH(mahRight);
    cells.setRowCount(5);
    // A cell's own value survives later resizes, while new cells still get the collection's value.
    // The next collection-wide setting then overwrites the cell's own value.
    EXPECT_EQ(added->AlignmentH(), mahRight);
    EXPECT_EQ(cells.cell(0, 4)->AlignmentH(), mahCenter);

    cells.setAlignmentH(mahLeft);
    EXPECT_EQ(added->AlignmentH(), mahLeft);
}

TEST_F(Cells, Indents_OutsideByteRangeAreIgnored)
{
    TMultiCell *cell = cells.cell(0, 0);
    cell->SetIndentH(300);
    cell->SetIndentV(-1);
    // 300 and -1 fall outside 0..255, so the setters leave the default of 2 in place.
    EXPECT_EQ(cell->IndentH(), 2);
    EXPECT_EQ(cell->IndentV(), 2);
    // The collection-wide setter reports whether it took the value: 256 is refused, and 255 is
    // accepted and reaches the cell.
    EXPECT_FALSE(cells.setIndentH(256));
    EXPECT_TRUE(cells.setIndentH(255));
    EXPECT_EQ(cell->IndentH(), 255);
}

TEST_F(Cells, Progress_IsClampedAndKeepsNoText)
{
    TMultiCell *cell = cells.cell(1, 1);
    cell->SetCellType(mctProgress);
    cell->SetMaxValue(100);
    cell->SetProgress(150);
    // Progress is clamped into 0..MaxValue, so 150 becomes 100 and -5 becomes 0. A progress cell
    // also keeps no text.
    EXPECT_EQ(cell->Progress(), 100);
    cell->SetProgress(-5);
    EXPECT_EQ(cell->Progress(), 0);
    cell->SetText(QStringLiteral("50%"));
    EXPECT_TRUE(cell->Text().isEmpty());
}

TEST_F(Cells, ComboText_FindsItsItemOrKeepsTheText)
{
    TMultiCell *cell = cells.cell(1, 1);
    cell->SetCellType(mctCombo);
    cell->SetItems({QStringLiteral("один"), QStringLiteral("два")});
    cell->SetText(QStringLiteral("два"));
    // SetText on a combo cell looks up a matching item. Text that matches no item is kept with
    // index -1, and an index past the end, 2 of 2 items, empties the text.
    EXPECT_EQ(cell->ItemIndex(), 1);
    cell->SetText(QStringLiteral("три"));
    EXPECT_EQ(cell->ItemIndex(), -1);
    EXPECT_EQ(cell->Text(), QStringLiteral("три"));
    cell->SetItemIndex(0);
    EXPECT_EQ(cell->Text(), QStringLiteral("один"));
    cell->SetItemIndex(2);
    EXPECT_TRUE(cell->Text().isEmpty());
}

TEST_F(Cells, DateTimeText_IsReadAndWrittenInTheCellsFormat)
{
    TMultiCell *cell = cells.cell(1, 1);
    cell->SetCellType(mctDateTime);
    cell->SetText(QStringLiteral("2026-12-31"));
    // Date-time text is read and then stored in the cell's format, and changing the format
    // rewrites the stored text. "mmm" writes the month as a short word, and the time format adds
    // seconds.
    EXPECT_EQ(cell->Text(), QStringLiteral("31.12.2026"));

    cell->SetDTTextFormat(QStringLiteral("dd mmm yyyy"));
    EXPECT_EQ(cell->Text(), QStringLiteral("31 дек 2026"));

    TMultiCell *time = cells.cell(2, 1);
    time->SetCellType(mctDateTime);
    time->SetDTKind(DateTimeKind::Time);
    time->SetText(QStringLiteral("9:05"));
    EXPECT_EQ(time->Text(), QStringLiteral("9:05:00"));
}

TEST_F(Cells, DateTimeText_ThatDoesNotRead_ThrowsAndKeepsTheText)
{
    TMultiCell *cell = cells.cell(1, 1);
    cell->SetCellType(mctDateTime);
    cell->SetText(QStringLiteral("01.02.2026"));
    try {
        cell->SetText(QStringLiteral("31.02.2026"));
        FAIL() << "no error for an impossible date";
    } catch (const SystemError &error) {
        // An unreadable date raises SystemError quoting the text, and the cell keeps its previous
        // value.
        EXPECT_EQ(error.text(), QStringLiteral("'31.02.2026' is not a valid date"));
    }
    EXPECT_EQ(cell->Text(), QStringLiteral("01.02.2026"));
}

TEST_F(Cells, EnabledAndReadOnly_OfCellsAndColumns)
{
    TMultiColumn *column = cells.GetItem(1);
    for (int row = 0; row < 3; ++row)
        column->MultiCellsList()->GetItem(row)->SetEnabled(false);
    // A column counts as enabled while any of its cells is, and as read-only only while all of its
    // cells are. Setting either on a column or on the collection reaches every cell.
    EXPECT_FALSE(column->Enabled());
    column->MultiCellsList()->GetItem(2)->SetEnabled(true);
    EXPECT_TRUE(column->Enabled());

    column->SetReadOnly(true);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(column->MultiCellsList()->GetItem(row)->ReadOnly());
    column->MultiCellsList()->GetItem(0)->SetReadOnly(false);
    EXPECT_FALSE(column->ReadOnly());

    cells.setReadOnly(true);
    EXPECT_TRUE(cells.cell(0, 0)->ReadOnly());
    EXPECT_TRUE(cells.cell(2, 2)->ReadOnly());
}

TEST_F(Cells, Events_ReachTheGridWithColumnAndRow)
{
    using Call = RecordingHost::Call;
    cells.cell(2, 1)->SetTag(7);
    cells.cell(0, 2)->SetChecked(true);
    cells.GetItem(1)->SetTag(9);
    cells.cell(1, 1)->SetReadOnly(true);
    cells.cell(1, 2)->SetEnabled(false);
    // Events arrive in the order of the actions. Read-only and enabled changes both log as
    // "access", a column tag logs row -1, and a check logs 1.
    const std::vector<Call> expected = {
        {"tag", 2, 1, 7}, {"check", 0, 2, 1}, {"columnTag", 1, -1, 9}, {"access", 1, 1, 0}, {"access", 1, 2, 0},
    };
    EXPECT_EQ(host.calls, expected);
}

} // namespace
