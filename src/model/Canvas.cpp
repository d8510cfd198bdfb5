/*
 * Draws on the paint device the way the Windows canvas does. Each drawing call opens its own
 * QPainter, applies the pen or brush held in the members, then draws, so no painter state carries
 * from one call to the next.
 */
#include "model/Canvas.h"

#include <QPainter>

Canvas::Canvas(QPaintDevice *device) : m_device(device) {}

void Canvas::lineTo(int x, int y)
{
    // A clear pen draws nothing but still moves the pen position below. With NotXor, drawing the
    // same line twice gives back the pixels that were there before.
    if (m_pen.style != PenStyle::Clear) {
        QPainter painter(m_device);
        QPen pen(WinColor::toQColor(m_pen.color));
        pen.setWidth(m_pen.width);
        painter.setPen(pen);
        if (m_pen.mode == PenMode::NotXor)
            painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        painter.drawLine(m_penPos, QPoint(x, y));
    }
    m_penPos = QPoint(x, y);
}

void Canvas::fillRect(const CanvasRect &rect)
{
    if (m_brush.style == BrushStyle::Clear || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    QPainter painter(m_device);
    // Right and bottom lie outside the area: left 10 and right 20 give width 10, covering x 10 to
    // 19. An empty or inverted rectangle has already returned above.
    const QRect area(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    const QColor color = WinColor::toQColor(m_brush.color);
    if (!m_brush.bitmap.isNull())
        painter.fillRect(area, QBrush(m_brush.bitmap));
    else if (m_brush.style == BrushStyle::DiagCross)
        painter.fillRect(area, QBrush(color, Qt::DiagCrossPattern)); // transparent between the lines
    else
        painter.fillRect(area, color);
}

void Canvas::stretchDraw(const CanvasRect &rect, const QImage &picture)
{
    if (picture.isNull() || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    QPainter painter(m_device);
    painter.drawImage(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), picture);
}

void Canvas::draw(int x, int y, const QImage &picture)
{
    if (picture.isNull())
        return;
    QPainter painter(m_device);
    painter.drawImage(QPoint(x, y), picture);
}
