#pragma once
// JPEG pictures (plan backgrounds) decoded with libjpeg.

#include "platform/Result.h"

#include <QByteArray>
#include <QImage>

namespace JpegDecoder {

/// Decodes a baseline or progressive JPEG, greyscale or colour, to an RGB32 image.
Result<QImage> decode(const QByteArray &bytes);

} // namespace JpegDecoder
