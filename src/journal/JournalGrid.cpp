/*
 * Shows a journal in a grid: row 0 holds headers, and each record fills row i+1 with texts from
 * RecordTexts and colours from the grid style. ClearGrid resets the grid to a single placeholder
 * row. FillGrid starts from that state, adds rows one by one while yielding to the event loop, and
 * stops early on the shared cancel flag.
 */
#include "journal/JournalGrid.h"

#include "controls/GridSurface.h"
#include "journal/RecordTexts.h"
#include "journal/TGridStyle.h"
#include "journal/TLog.h"
#include "controls/TMultiCell.h"
#include "platform/Progress.h"
#include "platform/WinColor.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <numeric>

namespace JournalGrid {

namespace {

constexpr int kEventColumn = 3;
/// Rows filled between two turns of the event loop.
constexpr int kRowsPerYield = 20;

void colour(TMultiCell *cell, quint32 font, quint32 back)
{
    cell->SetFontColor(font);
    cell->SetBackColor(back);
}

} // namespace

QStringList headerTexts()
{
    return {QStringLiteral("#"), QStringLiteral("Время"), QStringLiteral("Дата"), QStringLiteral("Событие"),
            QStringLiteral("Объект")};
}

void ClearGrid(GridSurface &grid)
{
    // Two rows: the header and one data row that shows "Нет событий" when there is nothing to
    // list.
    grid.SetRowCount(2);
    for (int col = 0; col < grid.ColCount(); ++col) {
        TMultiCell *cell = grid.Cells(col, 1);
        cell->SetText(QString());
        colour(cell, WinColor::clWindowText, WinColor::clWindow);
    }
    // The placeholder text is set only when the grid has an event column.
    if (TMultiCell *cell = grid.Cells(kEventColumn, 1))
        cell->SetText(QStringLiteral("Нет событий"));
}

// cancel is read by reference on each pass, so a handler run during processEvents can stop the
// fill midway.
void FillGrid(const TLog &journal, GridSurface &grid, const bool &cancel, const TGridStyle &style,
              Progress &progress)
{
    ClearGrid(grid);
    if (journal.IsEmpty())
        return;
    for (int i = 0; i < journal.Count() && !cancel; ++i) {
        FillGridRow(*journal.Items(i), grid, i + 1, style);
        // A spare row always follows the last filled one. With 3 records the count goes 2→3→4→5,
        // then drops to 4 (header plus 3).
        grid.SetRowCount(grid.RowCount() + 1);
        progress.step();
        // Yields at i = 0, 20, 40, … so the first row appears at once.
        if (i % kRowsPerYield == 0)
            QCoreApplication::processEvents();
    }
    // A cancelled fill goes back to the placeholder state instead of leaving a partial list.
    if (cancel)
        ClearGrid(grid);
    else
        grid.SetRowCount(grid.RowCount() - 1); // the spare row under the last record
}

void FillGridRow(const TLogEvent &record, GridSurface &grid, int row, const TGridStyle &style)
{
    const QString type = record.Event ? record.Event->TypeName : QStringLiteral("Default");
    // The row, "Ok" and "Error" styles are used without null checks, so the style must supply each
    // name looked up here.
    const TGridStyleItem *rowStyle = style.GetStyle(type);
    const TGridStyleItem *indicator = style.GetStyle(record.Invalid ? QStringLiteral("Error") : QStringLiteral("Ok"));
    for (int col = 0; col < grid.ColCount(); ++col) {
        TMultiCell *cell = grid.Cells(col, row);
        colour(cell, quint32(rowStyle->Font), quint32(rowStyle->Back));
        cell->SetReadOnly(true);
    }
    // The number column takes the indicator colours instead of the row colours.
    colour(grid.Cells(0, row), quint32(indicator->Font), quint32(indicator->Back));

    const RecordTexts texts = RecordTexts::of(record);
    grid.Cells(0, row)->SetText(QString::number(row));
    grid.Cells(1, row)->SetText(texts.time);
    grid.Cells(2, row)->SetText(texts.date);
    grid.Cells(3, row)->SetText(texts.event);
    grid.Cells(4, row)->SetText(texts.object);
}

int FittedEventColumnWidth(const QList<int> &columnWidths, int clientWidth)
{
    const int sum = std::accumulate(columnWidths.begin(), columnWidths.end(), 0);
    // The event column takes whatever the other columns leave, less one unit per column. Widths
    // {30,60,80,200,150} and client width 700 give 200+700-520-5 = 375, and a negative result is
    // clamped to 0.
    const int width = columnWidths.value(kEventColumn) + clientWidth - sum - int(columnWidths.size());
    return std::max(width, 0);
}

} // namespace JournalGrid
