/*
 * Hands each body cell's painting to the grid, turning the model index into a grid column and row;
 * the size hint is just the rectangle given.
 */
#include "controls/MultiGridDelegate.h"

#include "controls/TMultiGrid.h"

MultiGridDelegate::MultiGridDelegate(TMultiGrid *grid)
    : QAbstractItemDelegate(grid)
    , m_grid(grid)
{
}

void MultiGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    m_grid->drawCell(painter, option.rect, index.column(), m_grid->gridRowOf(index));
}

QSize MultiGridDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return option.rect.size();
}
