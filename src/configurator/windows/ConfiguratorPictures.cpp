/*
 * Draws every picture of the configurator with QPainter at run time, so no image files are needed.
 * Tool pictures are drawn on a 24-unit grid by drawTool and its helpers, then scaled to the
 * requested size. The exported functions build icons from several sizes, or return fixed-size
 * marks. The transfer and compare pictures put the device box on the right and arrows or paper on
 * the left, so read arrows point left and write arrows point right. The colours below are shared,
 * so the same operation has the same colour everywhere.
 */
#include "configurator/windows/ConfiguratorPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace ConfiguratorPictures {

namespace {

// This is the design size: every tool picture uses coordinates 0 to 24, and toolPixmap scales
// them.
constexpr int kToolSize = 24;

const QColor kDeviceColour(0x45, 0x4F, 0x5C);
const QColor kReadColour(0x1E, 0x6F, 0xD9);
const QColor kWriteColour(0xD9, 0x5B, 0x1E);
const QColor kGoodColour(0x2E, 0x9E, 0x3E);
const QColor kBadColour(0xD6, 0x2B, 0x2B);
const QColor kPaperColour(0xFA, 0xFA, 0xF5);
const QColor kLineColour(0x70, 0x70, 0x70);

// A new QPixmap has undefined contents, so it is filled transparent before any painting.
QPixmap blank(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

/// The device: a box at the right with its indicator.
void drawDevice(QPainter &p)
{
    // The box spans x 14 to 23, leaving x 0 to 13 free for arrows or paper.
    p.setPen(Qt::NoPen);
    p.setBrush(kDeviceColour);
    p.drawRoundedRect(QRectF(14, 3, 9, 18), 2, 2);
    p.setBrush(QColor(0x7C, 0xFC, 0x00));
    p.drawEllipse(QRectF(16.5, 5.5, 4, 4));
    p.setBrush(QColor(0xB0, 0xB8, 0xC0));
    p.drawRect(QRectF(16, 12, 5, 1.5));
    p.drawRect(QRectF(16, 15, 5, 1.5));
}

/// A horizontal arrow at height y, pointing left (towards the computer) or right.
void drawArrow(QPainter &p, qreal y, bool towardsDevice, const QColor &colour)
{
    // With y = 12, the shaft runs from y 10 to 14 and the head from y 7 to 17. The tip sits at x
    // 13 or x 1, just short of the device box at x 14.
    QPainterPath path;
    if (towardsDevice) {
        path.moveTo(1, y - 2);
        path.lineTo(7, y - 2);
        path.lineTo(7, y - 5);
        path.lineTo(13, y);
        path.lineTo(7, y + 5);
        path.lineTo(7, y + 2);
        path.lineTo(1, y + 2);
    } else {
        path.moveTo(13, y - 2);
        path.lineTo(7, y - 2);
        path.lineTo(7, y - 5);
        path.lineTo(1, y);
        path.lineTo(7, y + 5);
        path.lineTo(7, y + 2);
        path.lineTo(13, y + 2);
    }
    path.closeSubpath();
    p.setPen(QPen(colour.darker(130), 0.8));
    p.setBrush(colour);
    p.drawPath(path);
}

void drawTransfer(QPainter &p, bool write, bool all)
{
    drawDevice(p);
    const QColor colour = write ? kWriteColour : kReadColour;
    // Each "all" picture has two arrows, at y 7 and 17; each single picture has one arrow at 12,
    // the middle of the box.
    if (all) {
        drawArrow(p, 7, write, colour);
        drawArrow(p, 17, write, colour);
    } else {
        drawArrow(p, 12, write, colour);
    }
}

void drawPaper(QPainter &p, const QRectF &rect, int lines)
{
    p.setPen(QPen(kLineColour, 1));
    p.setBrush(kPaperColour);
    p.drawRect(rect);
    p.setPen(QPen(kLineColour.lighter(130), 1));
    for (int i = 0; i < lines; ++i) {
        // Ruled lines start 4 below the top, are 3.5 apart and are inset 3 from each side. The
        // Messages paper (top 2, five lines) gets lines at y 6, 9.5, 13, 16.5 and 20.
        const qreal y = rect.top() + 4 + i * 3.5;
        p.drawLine(QPointF(rect.left() + 3, y), QPointF(rect.right() - 3, y));
    }
}

void drawTick(QPainter &p, const QRectF &box, const QColor &colour, qreal width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    // The points are fractions of the box, so one tick shape fits a box of any size.
    path.moveTo(box.left() + box.width() * 0.15, box.top() + box.height() * 0.55);
    path.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.8);
    path.lineTo(box.left() + box.width() * 0.88, box.top() + box.height() * 0.2);
    p.drawPath(path);
}

void drawCross(QPainter &p, const QRectF &box, const QColor &colour, qreal width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
}

void drawFloppy(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(0x1F, 0x3F, 0x7A), 1));
    p.setBrush(QColor(0x3A, 0x6E, 0xC8));
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A white strip covers the lower 40% of the rectangle, inset 3 on each side, and a pale strip
    // sits near its top edge.
    p.drawRect(QRectF(r.left() + 3, r.top() + r.height() * 0.55, r.width() - 6, r.height() * 0.4));
    p.setBrush(QColor(0xC8, 0xD4, 0xE8));
    p.drawRect(QRectF(r.left() + r.width() * 0.3, r.top() + 1, r.width() * 0.45, r.height() * 0.3));
}

void drawTree(QPainter &p, bool expand)
{
    p.setPen(QPen(kLineColour, 1));
    p.drawLine(QPointF(6.5, 6), QPointF(6.5, 19.5));
    p.drawLine(QPointF(6.5, 12.5), QPointF(12, 12.5));
    p.drawLine(QPointF(6.5, 19.5), QPointF(12, 19.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kReadColour);
    p.drawRect(QRectF(3, 2, 7, 5));
    p.setBrush(kGoodColour);
    p.drawRect(QRectF(12, 10, 9, 5));
    p.drawRect(QRectF(12, 17, 9, 5));
    // The small square at the top right holds a minus; Expand adds the vertical stroke that turns
    // it into a plus.
    p.setPen(QPen(Qt::black, 1.6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(15, 1.5, 7, 7));
    p.drawLine(QPointF(16.5, 5), QPointF(20.5, 5));
    if (expand)
        p.drawLine(QPointF(18.5, 3), QPointF(18.5, 7));
}

void drawTool(QPainter &p, Tool tool)
{
    // Each Tool has a case; Expand and Collapse share drawTree and differ only by the plus or
    // minus.
    switch (tool) {
    case Tool::Open: {
        p.setPen(QPen(QColor(0x9A, 0x6A, 0x10), 1));
        p.setBrush(QColor(0xF2, 0xC1, 0x4E));
        QPainterPath back;
        back.moveTo(2, 5);
        back.lineTo(9, 5);
        back.lineTo(11, 7);
        back.lineTo(20, 7);
        back.lineTo(20, 20);
        back.lineTo(2, 20);
        back.closeSubpath();
        p.drawPath(back);
        p.setBrush(QColor(0xFB, 0xD8, 0x7A));
        QPainterPath front;
        front.moveTo(2, 20);
        front.lineTo(6, 11);
        front.lineTo(23, 11);
        front.lineTo(20, 20);
        front.closeSubpath();
        p.drawPath(front);
        break;
    }
    case Tool::Save:
        drawFloppy(p, QRectF(3, 3, 18, 18));
        break;
    case Tool::SaveAs:
        drawFloppy(p, QRectF(2, 2, 16, 16));
        p.setPen(QPen(QColor(0x80, 0x50, 0x10), 1));
        p.setBrush(QColor(0xF2, 0xC1, 0x4E));
        p.drawPolygon(QPolygonF({QPointF(13, 21), QPointF(14, 17), QPointF(21, 10), QPointF(23, 12), QPointF(16, 19)}));
        break;
    case Tool::Exit:
        p.setPen(QPen(kLineColour, 1));
        p.setBrush(QColor(0xC8, 0x9B, 0x6A));
        p.drawRect(QRectF(4, 2, 11, 20));
        // With towardsDevice true and no device drawn, this gives a right-pointing arrow in
        // kBadColour over the rectangle.
        drawArrow(p, 12, true, kBadColour);
        break;
    case Tool::Messages:
        drawPaper(p, QRectF(3, 2, 18, 20), 5);
        break;
    case Tool::ClearMessages:
        drawPaper(p, QRectF(2, 2, 15, 18), 4);
        drawCross(p, QRectF(13, 13, 8, 8), kBadColour, 2.4);
        break;
    case Tool::Expand:
    case Tool::Collapse:
        drawTree(p, tool == Tool::Expand);
        break;
    case Tool::Check:
        drawPaper(p, QRectF(2, 2, 15, 19), 4);
        drawTick(p, QRectF(10, 9, 13, 13), kGoodColour, 3);
        break;
    case Tool::Terminal:
        p.setPen(QPen(kDeviceColour, 1));
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(1.5, 3.5, 21, 17), 2, 2);
        p.setPen(QPen(QColor(0x00, 0xFF, 0x00), 1.6));
        p.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(9, 11.5), QPointF(5, 15)}));
        p.drawLine(QPointF(11, 16), QPointF(17, 16));
        break;
    case Tool::Compare:
        drawDevice(p);
        drawPaper(p, QRectF(1, 4, 9, 15), 3);
        p.setPen(QPen(kReadColour, 1.8));
        // Two short bars between the paper and the device form an equals sign.
        p.drawLine(QPointF(10.5, 10), QPointF(13.5, 10));
        p.drawLine(QPointF(10.5, 14), QPointF(13.5, 14));
        break;
    case Tool::ReadCurrent:
        drawTransfer(p, false, false);
        break;
    case Tool::ReadAll:
        drawTransfer(p, false, true);
        break;
    case Tool::WriteCurrent:
        drawTransfer(p, true, false);
        break;
    case Tool::WriteAll:
        drawTransfer(p, true, true);
        break;
    }
}

QPixmap toolPixmap(Tool tool, int size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling maps the 24-unit design onto size pixels. For size 16 the factor is 16 / 24 ≈ 0.667,
    // so the device box at x 14 lands at about x 9.3.
    p.scale(size / qreal(kToolSize), size / qreal(kToolSize));
    drawTool(p, tool);
    return pixmap;
}

QPixmap mark(bool valid)
{
    // Marks are drawn at 16 pixels with no scaling. The invalid mark is an exclamation mark: a bar
    // from y 1 to 11 and a dot from y 12 to 16.
    QPixmap pixmap = blank(16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (valid) {
        drawTick(p, QRectF(1, 1, 14, 14), kGoodColour, 2.6);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(kBadColour);
        p.drawRoundedRect(QRectF(6, 1, 4, 10), 1.5, 1.5);
        p.drawEllipse(QRectF(6, 12, 4, 4));
    }
    return pixmap;
}

} // namespace

QIcon toolIcon(Tool tool)
{
    QIcon icon;
    // Three sizes let QIcon pick the pixmap closest to the size it is asked for, instead of
    // scaling a single one.
    for (int size : {16, 24, 32})
        icon.addPixmap(toolPixmap(tool, size));
    return icon;
}

QPixmap invalidMark()
{
    return mark(false);
}

QPixmap validMark()
{
    return mark(true);
}

QPixmap accessMark(bool write, bool enabled)
{
    QPixmap pixmap = blank(20);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A disabled mark is grey with a white dash whatever write is. An enabled mark is orange for
    // write and green otherwise, with a white tick.
    const QColor colour = !enabled ? QColor(0xC8, 0xC8, 0xC8) : write ? kWriteColour : kGoodColour;
    p.setPen(QPen(colour.darker(120), 1));
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, 18, 18));
    if (enabled) {
        drawTick(p, QRectF(4, 4, 12, 12), Qt::white, 2.4);
    } else {
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 10), QPointF(14, 10));
    }
    return pixmap;
}

QPixmap operationPicture(DeviceOperation operation)
{
    switch (operation) {
    case DeviceOperation::ReadAll:
        return toolPixmap(Tool::ReadAll, kToolSize);
    case DeviceOperation::WriteAll:
        return toolPixmap(Tool::WriteAll, kToolSize);
    case DeviceOperation::ReadSelected:
        return toolPixmap(Tool::ReadCurrent, kToolSize);
    case DeviceOperation::WriteSelected:
        return toolPixmap(Tool::WriteCurrent, kToolSize);
    case DeviceOperation::Compare:
        // Compare breaks out of the switch, so it, and any value outside the listed ones, gets the
        // compare picture.
        break;
    }
    return toolPixmap(Tool::Compare, kToolSize);
}

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap = blank(size);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // The application icon draws its own 24-unit design and scales it the way toolPixmap does,
        // at 16, 32 and 48 pixels.
        p.scale(size / 24.0, size / 24.0);
        p.setPen(Qt::NoPen);
        p.setBrush(kWriteColour);
        p.drawRoundedRect(QRectF(1, 1, 22, 22), 4, 4);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(7, 4, 10, 16), 2, 2);
        p.setBrush(kWriteColour);
        p.drawEllipse(QRectF(10, 6.5, 4, 4));
        p.drawRect(QRectF(9.5, 13, 5, 1.5));
        p.drawRect(QRectF(9.5, 16, 5, 1.5));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace ConfiguratorPictures
