/*
 * Fits the picture into the paint box with its proportions kept and centres it, returning left,
 * top, right and bottom; 64-bit products keep h*W and w*H from overflowing.
 */
#include "designer/PlanViewRect.h"

CanvasRect ComputeViewRect(QSize box, QSize picture)
{
    const qint64 W = box.width();
    const qint64 H = box.height();
    const qint64 w = picture.width();
    const qint64 h = picture.height();
    if (W <= 0 || H <= 0 || w <= 0 || h <= 0)
        return {};
    qint64 left = 0;
    qint64 top = 0;
    qint64 width = W;
    qint64 height = H;
    // Box 400x300, picture 200x200: 0.75 is not above 1, so width = 200*300/200 = 300 and left =
    // 50, giving 50, 0, 350, 300.
    if (double(H) / double(W) > double(h) / double(w)) {
        height = h * W / w;
        top = (H - height) / 2;
    } else {
        width = w * H / h;
        left = (W - width) / 2;
    }
    return {int(left), int(top), int(left + width), int(top + height)};
}
