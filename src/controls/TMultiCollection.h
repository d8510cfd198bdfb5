#pragma once
// The grid's columns and, through them, all its cells: exactly ColCount columns
// of RowCount cells each, fixed rows and columns included. It also keeps the
// grid-wide settings that new cells start with and that the grid writes into
// every cell. No widget: tests drive it with a recording host.

#include "controls/CellDefaults.h"
#include "controls/TMultiColumn.h"

#include <memory>
#include <vector>

class CellHost;

class TMultiCollection
{
public:
    TMultiCollection(CellHost *host, int colCount, int rowCount);

    CellHost *host() const { return m_host; }
    int Count() const { return int(m_columns.size()); }
    int rowCount() const { return m_rowCount; }
    /// The column at an index; an index outside the collection is the caller's error.
    TMultiColumn *GetItem(int index);
    const TMultiColumn *GetItem(int index) const;
    /// Cells[col, row]: none for a negative or too large column or row.
    TMultiCell *cell(int col, int row);
    const TMultiCell *cell(int col, int row) const;

    /// Columns are appended at the end or deleted from the last one down; existing
    /// cells keep their settings and texts.
    void setColCount(int count);
    void setRowCount(int count);

    const CellDefaults &defaults() const { return m_defaults; }
    void setBackColor(quint32 color);
    void setAlignmentH(TAlignmentH value);
    void setAlignmentV(TAlignmentV value);
    bool setIndentH(int value); ///< false (ignored) outside 0..255
    bool setIndentV(int value);
    void setReadOnly(bool on);

    /// Empties, through each cell's SetText, every cell outside the fixed rows and columns.
    void clearBody(int fixedCols, int fixedRows);

    template<typename Visit>
    void forEachCell(Visit visit)
    {
        for (auto &column : m_columns)
            column->MultiCellsList()->forEach(visit);
    }

private:
    CellHost *m_host;
    std::vector<std::unique_ptr<TMultiColumn>> m_columns;
    CellDefaults m_defaults;
    int m_rowCount;
};
