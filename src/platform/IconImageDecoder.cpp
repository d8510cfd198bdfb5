/*
 * Decodes one icon frame to an ARGB32 QImage. decode() takes the PNG path when the data start with
 * the PNG signature, and otherwise reads a headered bitmap. Both paths check the declared size
 * against kMaxIconSide before any pixels are allocated. The bitmap path works out where the
 * palette, colour rows and AND mask lie from the header fields, checks that they fit inside the
 * data, and then converts pixel by pixel.
 */
#include "platform/IconImageDecoder.h"

#include "platform/ByteReader.h"

namespace IconImageDecoder {

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr int kInfoHeaderSize = 40;
constexpr quint32 kUncompressed = 0;

Result<QImage> failure(const QString &message)
{
    return Result<QImage>::failure(message);
}

qint64 rowStride(qint64 width, int bitCount)
{
    // Rows are padded to whole 32-bit words. Width 5 at 4 bits is 20 bits, and (20 + 31) / 32 * 4
    // gives 4 bytes; a 1-bit mask row of width 33 takes 8 bytes.
    return (width * bitCount + 31) / 32 * 4;
}

Result<QImage> decodePng(const QByteArray &data)
{
    // The header chunk gives the size before anything is inflated, so a crafted
    // stream cannot make us allocate a huge picture.
    ByteReader reader(data);
    // The IHDR chunk's length and type follow the 8-byte signature, so its width and height sit at
    // offsets 16 and 20, and 24 bytes are needed.
    if (!reader.contains(0, 24) || data.mid(12, 4) != "IHDR")
        return failure(QStringLiteral("png frame without header"));
    auto bigEndian = [&](int offset) {
        return (quint32(quint8(data[offset])) << 24) | (quint32(quint8(data[offset + 1])) << 16)
            | (quint32(quint8(data[offset + 2])) << 8) | quint32(quint8(data[offset + 3]));
    };
    const quint32 width = bigEndian(16);
    const quint32 height = bigEndian(20);
    if (width == 0 || height == 0 || width > kMaxIconSide || height > kMaxIconSide)
        return failure(QStringLiteral("png frame of %1 x %2 pixels").arg(width).arg(height));
    QImage image = QImage::fromData(data, "PNG");
    if (image.isNull())
        return failure(QStringLiteral("png frame cannot be decoded"));
    return image.convertToFormat(QImage::Format_ARGB32);
}

Result<QImage> decodeBitmap(const QByteArray &data)
{
    ByteReader reader(data);
    const quint32 headerSize = reader.u32(0);
    const qint32 width = reader.i32(4);
    const qint32 doubledHeight = reader.i32(8);
    const int bitCount = reader.u16(14);
    const quint32 compression = reader.u32(16);
    const quint32 coloursUsed = reader.u32(32);
    // All header fields are read first, and this single failed() check covers them all.
    if (reader.failed())
        return failure(QStringLiteral("frame shorter than its header (%1 bytes)").arg(data.size()));
    if (headerSize < kInfoHeaderSize || !reader.contains(0, headerSize))
        return failure(QStringLiteral("frame header of %1 bytes").arg(headerSize));
    // The height counts the colour rows and the mask rows together.
    const qint32 height = doubledHeight / 2;
    // For example, a 32 x 32 frame declares a height of 64, which gives 32; an odd value rounds
    // down, and a negative height is refused here.
    if (width <= 0 || width > kMaxIconSide || height <= 0 || height > kMaxIconSide)
        return failure(QStringLiteral("frame of %1 x %2 pixels").arg(width).arg(height));
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return failure(QStringLiteral("frame with %1 bits per pixel").arg(bitCount));
    if (compression != kUncompressed)
        return failure(QStringLiteral("compressed frame (method %1)").arg(compression));

    qint64 paletteSize = 0;
    if (bitCount <= 8) {
        // With no colour count the palette is full, so 4 bits give 16 entries; a count above 1 <<
        // bitCount is refused.
        paletteSize = coloursUsed == 0 ? (1 << bitCount) : coloursUsed;
        if (paletteSize > (1 << bitCount))
            return failure(QStringLiteral("palette of %1 colours for %2 bits").arg(coloursUsed).arg(bitCount));
    }
    const qint64 paletteOffset = headerSize;
    const qint64 colourOffset = paletteOffset + paletteSize * 4;
    const qint64 colourStride = rowStride(width, bitCount);
    const qint64 maskOffset = colourOffset + colourStride * height;
    const qint64 maskStride = rowStride(width, 1);
    // The mask is the last block, so this one range check also covers the palette and colour rows
    // before it. For example, a 32 x 32 frame at 8 bits with a 40-byte header has colours at 1064
    // and the mask at 2088, so 2216 bytes are needed.
    if (!reader.contains(maskOffset, maskStride * height))
        return failure(QStringLiteral("frame data of %1 bytes, %2 needed")
                           .arg(data.size())
                           .arg(maskOffset + maskStride * height));

    std::vector<QRgb> palette(static_cast<std::size_t>(paletteSize));
    for (qint64 i = 0; i < paletteSize; ++i) {
        const quint32 bgrx = reader.u32(paletteOffset + i * 4);
        // Red comes from bits 16 to 23 and blue from the lowest byte; the top byte is ignored.
        palette[std::size_t(i)] = qRgb(int(bgrx >> 16) & 0xFF, int(bgrx >> 8) & 0xFF, int(bgrx) & 0xFF);
    }

    const uchar *bytes = reinterpret_cast<const uchar *>(data.constData());
    bool hasAlpha = false;
    // Any nonzero alpha byte means the frame carries its own alpha; only when every alpha byte is
    // zero does the AND mask decide transparency.
    if (bitCount == 32) {
        for (qint64 y = 0; y < height && !hasAlpha; ++y)
            for (qint64 x = 0; x < width && !hasAlpha; ++x)
                hasAlpha = bytes[colourOffset + y * colourStride + x * 4 + 3] != 0;
    }

    QImage image(width, height, QImage::Format_ARGB32);
    for (qint64 row = 0; row < height; ++row) {
        // Rows are stored bottom-up.
        const uchar *colours = bytes + colourOffset + row * colourStride;
        const uchar *mask = bytes + maskOffset + row * maskStride;
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(int(height - 1 - row)));
        for (qint64 x = 0; x < width; ++x) {
            QRgb pixel = 0;
            if (bitCount <= 8) {
                const int perByte = 8 / bitCount;
                // Pixels fill a byte from its high bits. At 4 bits, x = 3 lies in byte 1 with
                // shift 8 - 4 * 2 = 0, which is the low nibble.
                const int shift = 8 - bitCount * (1 + int(x % perByte));
                const int index = (colours[x / perByte] >> shift) & ((1 << bitCount) - 1);
                // An index past a short palette shows black, as the display would.
                pixel = index < paletteSize ? palette[std::size_t(index)] : qRgb(0, 0, 0);
            } else if (bitCount == 24) {
                const uchar *p = colours + x * 3;
                pixel = qRgb(p[2], p[1], p[0]);
            } else {
                const uchar *p = colours + x * 4;
                pixel = hasAlpha ? qRgba(p[2], p[1], p[0], p[3]) : qRgb(p[2], p[1], p[0]);
            }
            // The mask holds one bit per pixel, high bit first; a set bit makes the pixel fully
            // transparent unless the frame has its own alpha.
            const bool masked = (mask[x / 8] >> (7 - x % 8)) & 1;
            if (masked && !hasAlpha)
                pixel = qRgba(0, 0, 0, 0);
            line[x] = pixel;
        }
    }
    return image;
}

} // namespace

Result<QImage> decode(const QByteArray &data)
{
    // Only an exact match of the eight signature bytes selects PNG; any other data is read as a
    // bitmap.
    if (data.startsWith(QByteArray::fromRawData(kPngSignature, 8)))
        return decodePng(data);
    return decodeBitmap(data);
}

} // namespace IconImageDecoder
