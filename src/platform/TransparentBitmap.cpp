/*
 * Turns a loaded bitmap into an ARGB32 image in which the key colour from transparentColour
 * becomes fully transparent and every other pixel opaque.
 */
#include "platform/TransparentBitmap.h"

namespace TransparentBitmap {

QRgb transparentColour(const QImage &bitmap)
{
    if (bitmap.depth() == 1)
        return qRgb(255, 255, 255);
    // Alpha is forced to 255, so the key matches pixels that make forces the same way.
    return bitmap.pixel(0, bitmap.height() - 1) | 0xFF000000u;
}

QImage make(const QImage &bitmap)
{
    if (bitmap.isNull())
        return {};
    const QRgb key = transparentColour(bitmap);
    QImage image(bitmap.size(), QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            // The same forcing as the key, so the source alpha never affects the comparison.
            const QRgb pixel = bitmap.pixel(x, y) | 0xFF000000u;
            line[x] = pixel == key ? qRgba(0, 0, 0, 0) : pixel;
        }
    }
    return image;
}

} // namespace TransparentBitmap
