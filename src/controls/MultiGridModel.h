#pragma once
// The grid's cells as a Qt table model. The grid addresses cells column first
// and counts the fixed header row; Qt addresses rows first and shows the fixed
// row as its header. This class is the one place where the two meet.

#include <QAbstractTableModel>

class TMultiCell;
class TMultiCollection;

class MultiGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    MultiGridModel(TMultiCollection *cells, QObject *parent);

    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);

    /// Grid row of a model row, and back; the header row has no model row.
    int gridRow(int modelRow) const { return modelRow + m_fixedRows; }
    int modelRow(int gridRow) const { return gridRow - m_fixedRows; }
    QModelIndex indexFor(int col, int row) const;
    TMultiCell *cellAt(const QModelIndex &index) const;

    /// Changes the collection's counts and tells the views. Added rows may be
    /// announced later (deferred): a grid that grows row by row while shown would
    /// otherwise lay out and repaint for every row. The views then see fewer rows
    /// than the grid holds until flushRows.
    void changeColCount(int count);
    void changeRowCount(int count, bool deferAddedRows);
    void flushRows();
    bool hasPendingRows() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TMultiCollection *m_cells;
    int m_fixedRows = 1;
    int m_announcedRows = 0; ///< model rows the views know of
};
