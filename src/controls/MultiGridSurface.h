/*
 * Adapts a TMultiGrid to the GridSurface interface; it keeps the grid as a plain pointer and uses
 * it on every call, so the grid must outlive it.
 */
#pragma once
// A TMultiGrid as a core writes it.

#include "controls/GridSurface.h"

class TMultiGrid;

class MultiGridSurface : public GridSurface
{
public:
    explicit MultiGridSurface(TMultiGrid *grid) : m_grid(grid) {}

    int ColCount() const override;
    int RowCount() const override;
    void SetRowCount(int rows) override;
    TMultiCell *Cells(int col, int row) override;
    void SetCurrentRow(int row) override;

private:
    TMultiGrid *m_grid;
};
