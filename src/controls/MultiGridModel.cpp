/*
 * Bridges the cell collection to Qt's table model: a model row is a grid row minus the fixed rows,
 * and rowCount reports only the rows already announced to the views. Growth may stay unannounced
 * until flushRows sends a single insertion for the gap. Shrinking always flushes first, so the
 * removal range matches what the views know. Column changes go straight through with matching
 * insert or remove notifications.
 */
#include "controls/MultiGridModel.h"

#include "controls/TMultiCollection.h"

#include <algorithm>

namespace {

// Never negative: a grid with fewer rows than fixed rows has an empty body, for example 1 row and
// 1 fixed row give 0.
int bodyRows(const TMultiCollection *cells, int fixedRows)
{
    return std::max(cells->rowCount() - fixedRows, 0);
}

} // namespace

MultiGridModel::MultiGridModel(TMultiCollection *cells, QObject *parent)
    : QAbstractTableModel(parent)
    , m_cells(cells)
    , m_announcedRows(bodyRows(cells, m_fixedRows))
{
}

void MultiGridModel::setFixedRows(int rows)
{
    // A reset, because every model row maps to a different grid row once the fixed count changes.
    beginResetModel();
    m_fixedRows = rows;
    m_announcedRows = bodyRows(m_cells, m_fixedRows);
    endResetModel();
}

QModelIndex MultiGridModel::indexFor(int col, int row) const
{
    return index(modelRow(row), col);
}

TMultiCell *MultiGridModel::cellAt(const QModelIndex &index) const
{
    return index.isValid() ? m_cells->cell(index.column(), gridRow(index.row())) : nullptr;
}

void MultiGridModel::changeColCount(int count)
{
    flushRows();
    const int old = m_cells->Count();
    if (count > old) {
        beginInsertColumns({}, old, count - 1);
        m_cells->setColCount(count);
        endInsertColumns();
    } else if (count < old) {
        beginRemoveColumns({}, count, old - 1);
        m_cells->setColCount(count);
        endRemoveColumns();
    }
}

void MultiGridModel::changeRowCount(int count, bool deferAddedRows)
{
    const int newRows = std::max(count - m_fixedRows, 0);
    if (newRows >= bodyRows(m_cells, m_fixedRows)) {
        // Header text comes from grid row 0, so the views are told to read it again when the
        // collection first reaches the fixed row count.
        const bool headerAppears = m_cells->rowCount() < m_fixedRows && count >= m_fixedRows;
        m_cells->setRowCount(count);
        if (!deferAddedRows)
            flushRows();
        if (headerAppears)
            emit headerDataChanged(Qt::Horizontal, 0, std::max(m_cells->Count() - 1, 0));
        return;
    }
    // Rows that go away leave the views first, so no view reads a freed cell.
    flushRows();
    // Example: after the flush the views know 9 body rows; a count of 4 with 1 fixed row gives
    // newRows 3, so model rows 3 to 8 are removed.
    beginRemoveRows({}, newRows, m_announcedRows - 1);
    m_cells->setRowCount(count);
    m_announcedRows = newRows;
    endRemoveRows();
}

void MultiGridModel::flushRows()
{
    const int rows = bodyRows(m_cells, m_fixedRows);
    if (rows <= m_announcedRows)
        return;
    beginInsertRows({}, m_announcedRows, rows - 1);
    m_announcedRows = rows;
    endInsertRows();
}

bool MultiGridModel::hasPendingRows() const
{
    return bodyRows(m_cells, m_fixedRows) > m_announcedRows;
}

int MultiGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_announcedRows;
}

int MultiGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cells->Count();
}

QVariant MultiGridModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    const TMultiCell *cell = cellAt(index);
    return cell ? QVariant(cell->Text()) : QVariant();
}

QVariant MultiGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || m_fixedRows == 0)
        return {};
    const TMultiCell *cell = m_cells->cell(section, 0);
    return cell ? QVariant(cell->Text()) : QVariant();
}
