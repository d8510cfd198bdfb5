#pragma once
// The part of a multi-type cell grid that a program's core writes: its rows, its
// cells and its current row. A window hands its grids over through this, so that
// filling them (the journal grids, the message logs) is decided and tested without
// a widget.

class TMultiCell;

class GridSurface
{
public:
    virtual ~GridSurface() = default;

    virtual int ColCount() const = 0;
    /// Rows including the fixed header row 0.
    virtual int RowCount() const = 0;
    virtual void SetRowCount(int rows) = 0;
    /// Cells(col, row) as the grid numbers them; null outside the grid.
    virtual TMultiCell *Cells(int col, int row) = 0;
    /// Makes the row current, so that it is selected and in view.
    virtual void SetCurrentRow(int row) = 0;
};
