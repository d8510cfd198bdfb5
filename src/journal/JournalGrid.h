#pragma once
// How a journal fills its grid: one row per record under the header "#", "Время",
// "Дата", "Событие", "Объект", newest first, coloured by the grid style of the
// record's event type; the "#" cell is coloured Ok or Error by the record's
// validity. An empty journal shows the single row "Нет событий".

#include <QList>

class GridSurface;
class Progress;
class TGridStyle;
class TLog;
class TLogEvent;

namespace JournalGrid {

/// The five header texts.
QStringList headerTexts();

/// Header and one row in the system colours, with "Нет событий" in the event column.
void ClearGrid(GridSurface &grid);

/// Fills the grid with the journal, one progress step per row; pending window
/// events are served every 20 rows (the 1st, the 21st, ...), so the window stays
/// live over thousands of rows. A cancel found set clears the grid again.
void FillGrid(const TLog &journal, GridSurface &grid, const bool &cancel, const TGridStyle &style,
              Progress &progress);

void FillGridRow(const TLogEvent &record, GridSurface &grid, int row, const TGridStyle &style);

/// The width of the event column (column 3) that makes the columns fill the
/// grid's client width; the other columns keep theirs.
int FittedEventColumnWidth(const QList<int> &columnWidths, int clientWidth);

} // namespace JournalGrid
