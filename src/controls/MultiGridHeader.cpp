/*
 * Draws each header section as grid row 0 through the grid's cell painter, one pixel short at the
 * right and bottom, then draws those two edges as Mid-coloured lines.
 */
#include "controls/MultiGridHeader.h"

#include "controls/TMultiGrid.h"

#include <QPainter>

MultiGridHeader::MultiGridHeader(TMultiGrid *grid)
    : QHeaderView(Qt::Horizontal, grid)
    , m_grid(grid)
{
    setSectionsClickable(false);
    setHighlightSections(false);
}

void MultiGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    m_grid->drawCell(painter, rect.adjusted(0, 0, -1, -1), logicalIndex, 0);
    painter->save();
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}
