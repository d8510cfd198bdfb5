#pragma once
// Bitmaps drawn with one colour left out, as device pictures are drawn on floor
// plans so that the state colours painted under them show through: the colour of
// the bottom-left pixel, or white for a 1-bit bitmap.

#include <QImage>

namespace TransparentBitmap {

/// The colour left out, read from the bitmap as loaded, before any conversion
/// could round it.
QRgb transparentColour(const QImage &bitmap);

/// An ARGB32 copy in which every pixel of the transparent colour has alpha 0 and
/// every other pixel is opaque. A null bitmap gives a null image.
QImage make(const QImage &bitmap);

} // namespace TransparentBitmap
