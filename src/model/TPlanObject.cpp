#include "model/TPlanObject.h"

#include "model/TAddrNode.h"
#include "model/TResLib.h"

#include <algorithm>
#include <limits>

namespace {

/// a * b / c in 64 bits, so that no product overflows; the result saturates at the
/// 32-bit range.
int scaled(qint64 a, qint64 b, qint64 c)
{
    const qint64 value = a * b / c;
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const QImage *bitmapOf(const TAddrNode *node)
{
    return node && ResLib ? ResLib->GetBitmap(node->IconIndex()) : nullptr;
}

} // namespace

QPoint ImageToViewPoint(QPoint point, int pictureWidth, int pictureHeight, const CanvasRect &view)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return QPoint(view.left, view.top);
    return QPoint(view.left + scaled(point.x(), view.right - view.left, pictureWidth),
                  view.top + scaled(point.y(), view.bottom - view.top, pictureHeight));
}

QPoint ViewToImagePoint(QPoint point, int pictureWidth, int pictureHeight, const CanvasRect &view)
{
    const qint64 viewWidth = qint64(view.right) - view.left;
    const qint64 viewHeight = qint64(view.bottom) - view.top;
    if (viewWidth <= 0 || viewHeight <= 0)
        return QPoint(0, 0);
    return QPoint(scaled(qint64(point.x()) - view.left, pictureWidth, viewWidth),
                  scaled(qint64(point.y()) - view.top, pictureHeight, viewHeight));
}

CanvasRect TPlanObject::GetIconRect(int pictureWidth, int pictureHeight, const CanvasRect &view) const
{
    const QPoint centre = ImageToViewPoint(Position, pictureWidth, pictureHeight, view);
    const QImage *bitmap = bitmapOf(Node);
    const int width = bitmap ? bitmap->width() : 0;
    const int height = bitmap ? bitmap->height() : 0;
    const int left = centre.x() - width / 2;
    const int top = centre.y() - height / 2;
    return {left, top, left + width, top + height};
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
