/*
 * Keeps a message-log grid's rows through GridSurface alone, so the row bookkeeping runs and is
 * tested without a widget.
 */
#include "controls/LogGridRows.h"

#include "controls/GridSurface.h"
#include "controls/TMultiCell.h"

namespace LogGridRows {

int next(GridSurface &grid, bool logEmpty)
{
    if (!logEmpty)
        grid.SetRowCount(grid.RowCount() + 1);
    return grid.RowCount() - 1;
}

void clear(GridSurface &grid)
{
    grid.SetRowCount(2);
    for (int col = 0; col < grid.ColCount(); ++col)
        grid.Cells(col, 1)->SetText(QString());
}

} // namespace LogGridRows
