#include "MultiGridModel.h"

#include "TMultiCollection.h"

#include <algorithm>

MultiGridModel::MultiGridModel(TMultiCollection *cells, QObject *parent)
    : QAbstractTableModel(parent)
    , m_cells(cells)
{
}

void MultiGridModel::setFixedRows(int rows)
{
    beginResetModel();
    m_fixedRows = rows;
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

void MultiGridModel::changeRowCount(int count)
{
    const int oldRows = rowCount();
    const int newRows = std::max(count - m_fixedRows, 0);
    if (newRows > oldRows) {
        beginInsertRows({}, oldRows, newRows - 1);
        m_cells->setRowCount(count);
        endInsertRows();
    } else if (newRows < oldRows) {
        beginRemoveRows({}, newRows, oldRows - 1);
        m_cells->setRowCount(count);
        endRemoveRows();
    } else {
        m_cells->setRowCount(count);
        emit headerDataChanged(Qt::Horizontal, 0, std::max(m_cells->Count() - 1, 0));
    }
}

int MultiGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(m_cells->rowCount() - m_fixedRows, 0);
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
