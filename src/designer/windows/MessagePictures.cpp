/*
 * Draws the messages dialog's pictures onto transparent pixmaps at run time with QPainter: the
 * play-button glyphs at 25 pixels, and the sound indicator and colour swatch at 16. Nothing is
 * loaded from files, and each call paints a new pixmap.
 */
#include "designer/windows/MessagePictures.h"

#include "platform/WinColor.h"

#include <QPainter>
#include <QPainterPath>

namespace MessagePictures {

namespace {

// Square and fully transparent, so only the painted shape shows in the icon.
QPixmap blank(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap triangle(const QColor &fill, const QColor &edge)
{
    QPixmap pixmap = blank(25);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, 1.5));
    painter.setBrush(fill);
    // A triangle pointing right, with its tip at x 21 and its middle at y 12.5 in the 25-pixel
    // square.
    painter.drawPolygon(QPolygonF({QPointF(7, 4), QPointF(21, 12.5), QPointF(7, 21)}));
    return pixmap;
}

QPixmap square()
{
    QPixmap pixmap = blank(25);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x60, 0x10, 0x10), 1.5));
    painter.setBrush(QColor(0xC0, 0x20, 0x20));
    // A 13-pixel square with corners rounded by 2, centred at 12.5 like the triangle.
    painter.drawRoundedRect(QRectF(6, 6, 13, 13), 2, 2);
    return pixmap;
}

} // namespace

QIcon glyph(MessagePlayback::Glyph glyph)
{
    switch (glyph) {
    case MessagePlayback::Glyph::Play:
        return QIcon(triangle(QColor(0x20, 0xA0, 0x30), QColor(0x10, 0x50, 0x18)));
    case MessagePlayback::Glyph::Stop:
        return QIcon(square());
    // PlayDisabled, and any value outside the enum, falls through to the grey triangle below.
    case MessagePlayback::Glyph::PlayDisabled:
        break;
    }
    return QIcon(triangle(QColor(0xC8, 0xC8, 0xC8), QColor(0x90, 0x90, 0x90)));
}

QPixmap soundIndicator(bool available)
{
    QPixmap pixmap = blank(16);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    painter.setBrush(QColor(0x50, 0x50, 0x60));
    QPainterPath speaker;
    // The loudspeaker's outline: a box on the left and a cone widening to the right.
    speaker.moveTo(1.5, 5.5);
    speaker.lineTo(4.5, 5.5);
    speaker.lineTo(8.5, 2);
    speaker.lineTo(8.5, 14);
    speaker.lineTo(4.5, 10.5);
    speaker.lineTo(1.5, 10.5);
    speaker.closeSubpath();
    painter.drawPath(speaker);
    painter.setBrush(Qt::NoBrush);
    if (available) {
        painter.setPen(QPen(QColor(0x10, 0x80, 0x10), 1.3));
        // Angles are in sixteenths of a degree, so each arc spans 120 degrees centred on the
        // rightward direction; these are the two sound waves.
        painter.drawArc(QRectF(6, 5, 5, 6), -60 * 16, 120 * 16);
        painter.drawArc(QRectF(5, 2.5, 9, 11), -60 * 16, 120 * 16);
    } else {
        painter.setPen(QPen(QColor(0xC0, 0x10, 0x10), 1.6));
        // A cross to the right of the speaker when no sound is available.
        painter.drawLine(QPointF(10, 5), QPointF(15, 11));
        painter.drawLine(QPointF(15, 5), QPointF(10, 11));
    }
    return pixmap;
}

QIcon swatch(quint32 backColour)
{
    QPixmap pixmap = blank(16);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    // The value is a Windows colour, so WinColor::toQColor converts it.
    painter.setBrush(WinColor::toQColor(backColour));
    // The outline sits one pixel in from the pixmap's edge.
    painter.drawRect(QRect(1, 1, 13, 13));
    return QIcon(pixmap);
}

} // namespace MessagePictures
