/*
 * Stores a column's cells in a deque and hands out pointers by row after asserting the index.
 */
#include "controls/TMultiCellsList.h"

#include <QtGlobal>

TMultiCellsList::TMultiCellsList(TMultiColumn *column)
    : m_column(column)
{
}

TMultiCell *TMultiCellsList::GetItem(int index)
{
    Q_ASSERT_X(index >= 0 && index < Count(), "TMultiCellsList::GetItem", "row out of range");
    return &m_cells[size_t(index)];
}

const TMultiCell *TMultiCellsList::GetItem(int index) const
{
    Q_ASSERT_X(index >= 0 && index < Count(), "TMultiCellsList::GetItem", "row out of range");
    return &m_cells[size_t(index)];
}

void TMultiCellsList::resize(int count, const CellDefaults &defaults)
{
    // A new cell's row is its position, Count() before the append: 0, 1, 2 for three rows.
    while (Count() < count)
        m_cells.emplace_back(m_column, Count(), defaults);
    while (Count() > count)
        m_cells.pop_back();
}
