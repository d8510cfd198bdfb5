#pragma once
// One picture of an icon as icon files store it: a device-independent bitmap
// (BITMAPINFOHEADER, colour rows, then the 1-bit AND mask, both bottom-up), or a
// PNG stream for the large frames of newer icons.

#include "platform/Result.h"

#include <QByteArray>
#include <QImage>

namespace IconImageDecoder {

/// The largest side an icon frame may have; the formats cannot say more than 256.
inline constexpr int kMaxIconSide = 256;

/// Decodes one frame to an ARGB32 image. Colour depths 1, 4, 8, 24 and 32 bits,
/// uncompressed; a 32-bit frame whose alpha bytes are all 0 takes its
/// transparency from the AND mask, as Windows draws it.
Result<QImage> decode(const QByteArray &data);

} // namespace IconImageDecoder
