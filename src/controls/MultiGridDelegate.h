#pragma once
// Paints the body cells of a TMultiGrid; editing is the grid's own.

#include <QAbstractItemDelegate>

class TMultiGrid;

class MultiGridDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit MultiGridDelegate(TMultiGrid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TMultiGrid *m_grid;
};
