/*
 * Implements a column's tag, read-only and enabled state. The two flags are written into each cell
 * and reported to the grid host cell by cell. Enabled is derived from a count of disabled cells,
 * which the cells and resizeCells keep current.
 */
#include "controls/TMultiColumn.h"

#include "controls/CellHost.h"
#include "controls/TMultiCollection.h"

TMultiColumn::TMultiColumn(TMultiCollection *collection, int index, int rowCount, const CellDefaults &defaults)
    : m_collection(collection)
    , m_cells(this)
    , m_index(index)
{
    m_cells.resize(rowCount, defaults);
}

void TMultiColumn::SetTag(int value)
{
    m_tag = value;
    if (CellHost *host = m_collection->host())
        host->columnTagChanged(m_index, value);
}

void TMultiColumn::SetReadOnly(bool on)
{
    m_readOnly = on;
    CellHost *host = m_collection->host();
    m_cells.forEach([&](TMultiCell &cell) {
        cell.assignReadOnly(on);
        if (host) {
            if (on)
                host->cellAccessChanged(cell);
            host->cellChanged(m_index, cell.Row());
        }
    });
}

void TMultiColumn::SetEnabled(bool on)
{
    m_enabled = on;
    // Every cell is written below, so the disabled count becomes all cells or none.
    m_disabledCells = on ? 0 : m_cells.Count();
    CellHost *host = m_collection->host();
    m_cells.forEach([&](TMultiCell &cell) {
        cell.assignEnabled(on);
        if (host) {
            if (!on)
                host->cellAccessChanged(cell);
            host->cellChanged(m_index, cell.Row());
        }
    });
}

void TMultiColumn::cellEnabledChanged(bool enabled)
{
    m_disabledCells += enabled ? -1 : 1;
    // With three cells, disabling two leaves 2 < 3 and the column stays enabled; disabling the
    // third gives 3 < 3 and it is disabled.
    m_enabled = m_disabledCells < m_cells.Count();
}

void TMultiColumn::resizeCells(int count, const CellDefaults &defaults)
{
    // Disabled cells about to be removed are taken off the count first, while they can still be
    // read.
    for (int row = m_cells.Count() - 1; row >= count; --row) {
        if (!m_cells.GetItem(row)->Enabled())
            --m_disabledCells;
    }
    m_cells.resize(count, defaults);
}
