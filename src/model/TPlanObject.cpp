#include "model/TPlanObject.h"

#include "model/TAddrNode.h"
#include "model/TResLib.h"

#include <algorithm>
#include <limits>

namespace {

// Coordinates from plan files may be anything a 32-bit integer holds. The mapping runs
// in 64 bits and is held within +-2^62, where every sum and difference that follows
// stays exact; only the final coordinates are clamped to the 32-bit range.
constexpr qint64 kLimit = qint64(1) << 62;

qint64 held(qint64 value)
{
    return std::clamp(value, -kLimit, kLimit);
}

int clamped(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// origin + value * span / size: a 32-bit value times a span of two 32-bit ends fits in
/// 64 bits, and so does the quotient plus a 32-bit origin.
qint64 mapped(qint64 origin, qint64 value, qint64 span, qint64 size)
{
    return held(origin + value * span / size);
}

struct WidePoint
{
    qint64 x;
    qint64 y;
};

WidePoint imageToView(QPoint point, int pictureWidth, int pictureHeight, const CanvasRect &view)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {view.left, view.top};
    return {mapped(view.left, point.x(), qint64(view.right) - view.left, pictureWidth),
            mapped(view.top, point.y(), qint64(view.bottom) - view.top, pictureHeight)};
}

const QImage *bitmapOf(const TAddrNode *node)
{
    return node && ResLib ? ResLib->GetBitmap(node->IconIndex()) : nullptr;
}

} // namespace

QPoint ImageToViewPoint(QPoint point, int pictureWidth, int pictureHeight, const CanvasRect &view)
{
    const WidePoint mappedPoint = imageToView(point, pictureWidth, pictureHeight, view);
    return QPoint(clamped(mappedPoint.x), clamped(mappedPoint.y));
}

QPoint ViewToImagePoint(QPoint point, int pictureWidth, int pictureHeight, const CanvasRect &view)
{
    const qint64 viewWidth = qint64(view.right) - view.left;
    const qint64 viewHeight = qint64(view.bottom) - view.top;
    if (viewWidth <= 0 || viewHeight <= 0)
        return QPoint(0, 0);
    return QPoint(clamped(mapped(0, qint64(point.x()) - view.left, pictureWidth, viewWidth)),
                  clamped(mapped(0, qint64(point.y()) - view.top, pictureHeight, viewHeight)));
}

CanvasRect TPlanObject::GetIconRect(int pictureWidth, int pictureHeight, const CanvasRect &view) const
{
    const WidePoint centre = imageToView(Position, pictureWidth, pictureHeight, view);
    const QImage *bitmap = bitmapOf(Node);
    const qint64 width = bitmap ? bitmap->width() : 0;
    const qint64 height = bitmap ? bitmap->height() : 0;
    const qint64 left = centre.x - width / 2;
    const qint64 top = centre.y - height / 2;
    return {clamped(left), clamped(top), clamped(left + width), clamped(top + height)};
}

void TPlanObject::Draw(Canvas &canvas, int pictureWidth, int pictureHeight, const CanvasRect &view, bool blink) const
{
    const QImage *bitmap = bitmapOf(Node);
    if (!bitmap)
        return;
    try {
        Node->Draw(canvas, *bitmap, ResLib->stateIcons(), blink, GetIconRect(pictureWidth, pictureHeight, view));
    } catch (...) {
        // A broken picture costs this object only.
    }
}
