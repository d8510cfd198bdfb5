#pragma once
// The largest picture the programs take as a plan background. A floor plan scanned
// at print resolution stays well below; a file that declares more (a few hundred
// bytes can declare 30000 x 30000 pixels) would take gigabytes before one pixel of
// it was read, so it is refused from its header.

#include <QtGlobal>

namespace PictureLimits {

inline constexpr qint64 kMaxSide = 16384;
inline constexpr qint64 kMaxPixels = 256'000'000;

inline bool fits(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

} // namespace PictureLimits
