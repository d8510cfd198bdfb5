/*
 * Draws the designer's two pictures with `QPainter` in 64 by 64 units and turns each into an icon
 * of several sizes. `iconOf` renders a paint function into transparent pixmaps of five sizes,
 * scaling the painter so the same drawing fills each one.
 */
#include "designer/windows/DesignerPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace DesignerPictures {

namespace {

// Both pictures are drawn on a 64 x 64 grid.
void paintBell(QPainter &painter)
{
    // The network: a line with three nodes.
    painter.setPen(QPen(QColor(0x30, 0x50, 0x80), 3));
    // The line and the three node dots share y 56, so each dot is centred on the line.
    painter.drawLine(6, 56, 58, 56);
    painter.setBrush(QColor(0x30, 0x50, 0x80));
    for (int x : {10, 32, 54})
        painter.drawEllipse(QPointF(x, 56), 4, 4);

    // The bell.
    QPainterPath bell;
    bell.moveTo(14, 44);
    // The two curves form the bell's left and right flanks, which meet at the crown at (32,10);
    // closing the path draws the mouth straight across at y 44.
    bell.cubicTo(20, 40, 18, 12, 32, 10);
    bell.cubicTo(46, 12, 44, 40, 50, 44);
    bell.closeSubpath();
    painter.setPen(QPen(QColor(0x80, 0x10, 0x10), 2));
    painter.setBrush(QColor(0xD0, 0x20, 0x20));
    painter.drawPath(bell);
    painter.setBrush(QColor(0xF0, 0xC0, 0x20));
    // The clapper hangs just below the mouth.
    painter.drawEllipse(QPointF(32, 47), 5, 4);
}

void paintKey(QPainter &painter)
{
    painter.setPen(QPen(QColor(0x80, 0x60, 0x10), 3));
    painter.setBrush(QColor(0xE8, 0xB8, 0x30));
    // The shaft with two teeth, then the bow with its hole.
    QPainterPath shaft;
    shaft.addRect(26, 28, 32, 8);
    shaft.addRect(46, 36, 5, 9);
    shaft.addRect(54, 36, 4, 12);
    // `simplified()` merges the overlapping rectangles, so the outline runs round the whole shaft
    // instead of along the seams between them.
    painter.drawPath(shaft.simplified());
    painter.drawEllipse(QPointF(18, 32), 14, 14);
    // A transparent brush leaves the small circle as an outline only, which shows as the hole in
    // the bow.
    painter.setBrush(Qt::transparent);
    painter.drawEllipse(QPointF(14, 32), 4, 4);
}

QIcon iconOf(void (*paint)(QPainter &))
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // For example, at size 16 the scale is 0.25, so the network line at y 56 is drawn at y 14.
        painter.scale(size / 64.0, size / 64.0);
        paint(painter);
        // Painting ends before the pixmap goes into the icon, because a pixmap should not be used
        // while a painter is still active on it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon applicationIcon()
{
    return iconOf(&paintBell);
}

QIcon keyIcon()
{
    return iconOf(&paintKey);
}

} // namespace DesignerPictures
