/*
 * Forwards the GridSurface calls for size and cells to a TMultiCollection it owns, which is built
 * with this object as its CellHost. Each host notification is ignored, so a test sees only cell
 * contents and the row last made current.
 */
#pragma once
// A grid without a widget for the reader's core: a TMultiCollection with one fixed
// header row, which remembers the row made current.

#include "controls/GridSurface.h"
#include "controls/CellHost.h"
#include "controls/TMultiCell.h"
#include "controls/TMultiCollection.h"

#include <QString>

class CollectionGridSurface : public GridSurface, private CellHost
{
public:
    CollectionGridSurface(int cols, int rows) : m_cells(this, cols, rows) {}

    int ColCount() const override { return m_cells.Count(); }
    int RowCount() const override { return m_cells.rowCount(); }
    void SetRowCount(int rows) override { m_cells.setRowCount(rows); }
    TMultiCell *Cells(int col, int row) override { return m_cells.cell(col, row); }
    void SetCurrentRow(int row) override { currentRow = row; }

    QString text(int col, int row) { return Cells(col, row) ? Cells(col, row)->Text() : QStringLiteral("<none>"); }

    // Starts at 1, the first row under the header, until SetCurrentRow records another.
    int currentRow = 1;

private:
    void cellChanged(int, int) override {}
    void cellTextSet(TMultiCell &) override {}
    void cellAccessChanged(TMultiCell &) override {}
    void cellTagChanged(TMultiCell &, int) override {}
    void cellChecked(TMultiCell &) override {}
    void columnTagChanged(int, int) override {}

    TMultiCollection m_cells;
};
