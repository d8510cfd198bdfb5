/*
 * Owns the columns, each holding RowCount cells, and resizes them together; a cell lookup goes to
 * the column first, then the row. Each grid-wide setter stores its value in the defaults that new
 * cells are made with. It also writes the value straight into every existing cell through the
 * cells' assign methods, so no cell repaints or notifies the host.
 */
#include "controls/TMultiCollection.h"

TMultiCollection::TMultiCollection(CellHost *host, int colCount, int rowCount)
    : m_host(host)
    , m_rowCount(rowCount)
{
    // m_rowCount is set in the initializer list, before setColCount reads it for the new columns'
    // cell count.
    setColCount(colCount);
}

TMultiColumn *TMultiCollection::GetItem(int index)
{
    Q_ASSERT_X(index >= 0 && index < Count(), "TMultiCollection::GetItem", "column out of range");
    return m_columns[size_t(index)].get();
}

const TMultiColumn *TMultiCollection::GetItem(int index) const
{
    Q_ASSERT_X(index >= 0 && index < Count(), "TMultiCollection::GetItem", "column out of range");
    return m_columns[size_t(index)].get();
}

TMultiCell *TMultiCollection::cell(int col, int row)
{
    // Bounds are checked here, so out-of-range coordinates give null instead of reaching GetItem's
    // assert.
    if (col < 0 || row < 0 || col >= Count() || row >= m_rowCount)
        return nullptr;
    return m_columns[size_t(col)]->MultiCellsList()->GetItem(row);
}

const TMultiCell *TMultiCollection::cell(int col, int row) const
{
    return const_cast<TMultiCollection *>(this)->cell(col, row);
}

void TMultiCollection::setColCount(int count)
{
    count = std::max(count, 0);
    while (Count() < count)
        m_columns.push_back(std::make_unique<TMultiColumn>(this, Count(), m_rowCount, m_defaults));
    while (Count() > count)
        m_columns.pop_back();
}

void TMultiCollection::setRowCount(int count)
{
    count = std::max(count, 0);
    for (auto &column : m_columns)
        column->resizeCells(count, m_defaults);
    // Stored after the columns resize; setColCount uses it for columns added later.
    m_rowCount = count;
}

void TMultiCollection::setBackColor(quint32 color)
{
    m_defaults.backColor = color;
    forEachCell([&](TMultiCell &cell) { cell.assignBackColor(color); });
}

void TMultiCollection::setAlignmentH(TAlignmentH value)
{
    m_defaults.alignmentH = value;
    forEachCell([&](TMultiCell &cell) { cell.assignAlignmentH(value); });
}

void TMultiCollection::setAlignmentV(TAlignmentV value)
{
    m_defaults.alignmentV = value;
    forEachCell([&](TMultiCell &cell) { cell.assignAlignmentV(value); });
}

bool TMultiCollection::setIndentH(int value)
{
    if (value < 0 || value > 255)
        return false;
    m_defaults.indentH = quint8(value);
    forEachCell([&](TMultiCell &cell) { cell.assignIndentH(quint8(value)); });
    return true;
}

bool TMultiCollection::setIndentV(int value)
{
    if (value < 0 || value > 255)
        return false;
    m_defaults.indentV = quint8(value);
    forEachCell([&](TMultiCell &cell) { cell.assignIndentV(quint8(value)); });
    return true;
}

void TMultiCollection::setReadOnly(bool on)
{
    forEachCell([&](TMultiCell &cell) { cell.assignReadOnly(on); });
}

void TMultiCollection::clearBody(int fixedCols, int fixedRows)
{
    for (int col = fixedCols; col < Count(); ++col) {
        for (int row = fixedRows; row < m_rowCount; ++row)
            m_columns[size_t(col)]->MultiCellsList()->GetItem(row)->SetText(QString());
    }
}
