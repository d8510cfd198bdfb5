#pragma once
// One column of the grid: its tag, its read-only and enabled state and its cells.

#include "controls/TMultiCellsList.h"

class TMultiCollection;

class TMultiColumn
{
public:
    TMultiColumn(TMultiCollection *collection, int index, int rowCount, const CellDefaults &defaults);
    TMultiColumn(const TMultiColumn &) = delete;
    TMultiColumn &operator=(const TMultiColumn &) = delete;

    TMultiCollection *Collection() const { return m_collection; }
    int Index() const { return m_index; }
    TMultiCellsList *MultiCellsList() { return &m_cells; }
    const TMultiCellsList *MultiCellsList() const { return &m_cells; }

    int Tag() const { return m_tag; }
    void SetTag(int value); ///< fires the grid's OnColumnsTagChange
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on); ///< written into every cell of the column
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on); ///< written into every cell of the column

    /// A cell's own Enabled changed: the column is enabled while any cell is.
    void cellEnabledChanged(bool enabled);
    /// Appends cells up to count, or deletes them from the last one down.
    void resizeCells(int count, const CellDefaults &defaults);
    void assignReadOnly(bool on) { m_readOnly = on; }

private:
    TMultiCollection *m_collection;
    TMultiCellsList m_cells;
    int m_index;
    int m_tag = 0;
    int m_disabledCells = 0;
    bool m_readOnly = false;
    bool m_enabled = true;
};
