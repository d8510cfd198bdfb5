#pragma once
// Writes icon libraries from pictures: a 16-bit resource module (NE, the classic
// .icl), a 32-bit resource-only module (PE), or an .ico file with one icon. Used to
// build the icon libraries of the shipped template set and by the tests; the
// layouts follow the public NE, PE/COFF and icon file formats.

#include "platform/Result.h"

#include <QByteArray>
#include <QImage>

#include <vector>

namespace IconLibraryWriter {

enum class Format { Ne, Pe, Ico };

/// One picture of an icon: 1, 4 or 8 bits with a palette built from its colours,
/// 24 bits, or 32 bits with alpha; or a PNG stream. Pixels with alpha below 128
/// are transparent in the AND mask.
struct Frame
{
    QImage image;
    int bitCount = 32;
    bool png = false;
};
using Icon = std::vector<Frame>;

/// One frame as icon files store it: BITMAPINFOHEADER, palette, colour rows and
/// AND mask, bottom-up; or PNG. Fails for a picture larger than 256 pixels a side,
/// or with more colours than the depth holds.
Result<QByteArray> encodeFrame(const Frame &frame);

/// The whole file. An .ico holds exactly one icon.
Result<QByteArray> write(const std::vector<Icon> &icons, Format format);

} // namespace IconLibraryWriter
