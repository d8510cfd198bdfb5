#include "designer/windows/DesignerPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace DesignerPictures {

namespace {

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);

    // The network: a line with three nodes.
    painter.setPen(QPen(QColor(0x30, 0x50, 0x80), 3));
    painter.drawLine(6, 56, 58, 56);
    painter.setBrush(QColor(0x30, 0x50, 0x80));
    for (int x : {10, 32, 54})
        painter.drawEllipse(QPointF(x, 56), 4, 4);

    // The bell.
    QPainterPath bell;
    bell.moveTo(14, 44);
    bell.cubicTo(20, 40, 18, 12, 32, 10);
    bell.cubicTo(46, 12, 44, 40, 50, 44);
    bell.closeSubpath();
    painter.setPen(QPen(QColor(0x80, 0x10, 0x10), 2));
    painter.setBrush(QColor(0xD0, 0x20, 0x20));
    painter.drawPath(bell);
    painter.setBrush(QColor(0xF0, 0xC0, 0x20));
    painter.drawEllipse(QPointF(32, 47), 5, 4);
    return pixmap;
}

} // namespace

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(drawIcon(size));
    return icon;
}

} // namespace DesignerPictures
