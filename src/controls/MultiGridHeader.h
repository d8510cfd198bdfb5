#pragma once
// The grid's fixed row, shown as the horizontal header so that it stays in view
// while the body scrolls; its cells are painted like the others.

#include <QHeaderView>

class TMultiGrid;

class MultiGridHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit MultiGridHeader(TMultiGrid *grid);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    TMultiGrid *m_grid;
};
