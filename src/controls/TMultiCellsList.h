#pragma once
// The cells of one column, one per row, fixed rows included. Rows are only added
// and removed at the end, so a cell keeps its address and its row for its life.

#include "controls/TMultiCell.h"

#include <deque>

class TMultiColumn;

class TMultiCellsList
{
public:
    explicit TMultiCellsList(TMultiColumn *column);

    TMultiColumn *Column() const { return m_column; }
    int Count() const { return int(m_cells.size()); }
    /// The cell of a row; an index outside the list is the caller's error.
    TMultiCell *GetItem(int index);
    const TMultiCell *GetItem(int index) const;

    /// Appends cells up to count, or deletes them from the last one down.
    void resize(int count, const CellDefaults &defaults);

    template<typename Visit>
    void forEach(Visit visit)
    {
        for (TMultiCell &cell : m_cells)
            visit(cell);
    }

private:
    TMultiColumn *m_column;
    std::deque<TMultiCell> m_cells;
};
