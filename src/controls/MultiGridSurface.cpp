/*
 * Forwards each GridSurface call to the TMultiGrid; making a row current selects the cell in that
 * row under the grid's current column.
 */
#include "controls/MultiGridSurface.h"

#include "controls/TMultiGrid.h"

int MultiGridSurface::ColCount() const
{
    return m_grid->ColCount();
}

int MultiGridSurface::RowCount() const
{
    return m_grid->RowCount();
}

void MultiGridSurface::SetRowCount(int rows)
{
    m_grid->SetRowCount(rows);
}

TMultiCell *MultiGridSurface::Cells(int col, int row)
{
    return m_grid->Cells(col, row);
}

void MultiGridSurface::SetCurrentRow(int row)
{
    m_grid->SelectCell(m_grid->Col(), row);
}
