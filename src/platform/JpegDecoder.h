#pragma once
// JPEG pictures (plan backgrounds) decoded with libjpeg.

#include "platform/Result.h"

#include <QByteArray>
#include <QImage>

namespace JpegDecoder {

/// Decodes a baseline or progressive JPEG, greyscale or colour, to an RGB32 image.
/// A picture whose header declares more than PictureLimits allow is refused before
/// anything is decoded; a file cut short is an error, not a picture grey below the cut.
Result<QImage> decode(const QByteArray &bytes);

} // namespace JpegDecoder
