/*
 * Checks IconLibrary, which reads NE modules, PE modules and plain icon files into icons made of
 * frames, picks the frame nearest 32 pixels for each request and scales it. Every library is
 * written by IconLibraryWriter from known images, so a decoded icon can be compared pixel for
 * pixel with its source. Byte patches on written files then check that false sizes, offsets and
 * counts fail with text naming the place. allIcons follows the usual path: fromBytes, then icon
 * for each index at 32 x 32, stopping at the first error.
 */
#include "platform/IconLibrary.h"
#include "iclwriter/IconLibraryWriter.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

using IconLibraryWriter::Format;

namespace {

const QRgb kClear = qRgba(0, 0, 0, 0);

/// Two colours in a chequer with a transparent top-left corner: fits every depth
/// and shows a picture stored upside down or with its mask ignored.
QImage chequer(QSize size, QRgb a, QRgb b)
{
    // Pixels with x < 3 and y < 2 are clear. Elsewhere (x / 2 + y) % 2 picks the colour; for
    // example, at (3, 2) this is 1 + 2 = 3, which is odd, so the pixel is a.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x < 3 && y < 2 ? kClear : ((x / 2 + y) % 2 ? a : b));
    return image;
}

QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QByteArray written(const std::vector<IconLibraryWriter::Icon> &icons, Format format)
{
    auto bytes = IconLibraryWriter::write(icons, format);
    EXPECT_TRUE(bytes.ok()) << qPrintable(bytes.errorText());
    return bytes.ok() ? bytes.value() : QByteArray();
}

const char *formatName(Format format)
{
    return format == Format::Ne ? "ne" : format == Format::Pe ? "pe" : "ico";
}

/// Every icon of the library at 32 x 32, or the first error.
Result<std::vector<QImage>> allIcons(const QByteArray &bytes)
{
    // A failure of either fromBytes or any icon call ends the walk and returns that error.
    auto library = IconLibrary::fromBytes(bytes);
    if (!library)
        return library.error();
    std::vector<QImage> images;
    for (int i = 0; i < library->count(); ++i) {
        auto image = library->icon(i, QSize(32, 32));
        if (!image)
            return image.error();
        images.push_back(image.value());
    }
    return images;
}

std::vector<IconLibraryWriter::Icon> smallLibrary(Format format)
{
    std::vector<IconLibraryWriter::Icon> icons;
    // The plain icon format is given one icon. Modules get two icons that differ only slightly in
    // one colour.
    const int count = format == Format::Ico ? 1 : 2;
    for (int i = 0; i < count; ++i)
        icons.push_back({{chequer({16, 16}, qRgb(200, 0, 0), qRgb(0, 0, 90 + i)), 4},
                         {chequer({32, 32}, qRgb(0, 150, 0), qRgb(10 + i, 10, 10)), 4}});
    return icons;
}

} // namespace

class IconLibraryFormat : public testing::TestWithParam<Format>
{
};

// A frame chosen by the requested size would give the 16 x 16 or 48 x 48 frame. Both requests must
// come from the 32 x 32 frame instead.
TEST_P(IconLibraryFormat, SeveralIcons_EachFromItsFrameNearest32)
{
    const Format format = GetParam();
    const int count = format == Format::Ico ? 1 : 3;
    std::vector<IconLibraryWriter::Icon> icons;
    std::vector<QImage> large;
    for (int i = 0; i < count; ++i) {
        large.push_back(chequer({32, 32}, qRgb(250, 20 * i, 0), qRgb(0, 0, 100 + 40 * i)));
        // The 32 x 32 frame sits between frames that a smaller or larger list
        // would pick if the frame were chosen by the list's size.
        icons.push_back({{filled({48, 48}, qRgb(1, 2, 3)), 24},
                         {filled({16, 16}, qRgb(4, 5, 6)), 4},
                         {large.back(), 8}});
    }
    auto library = IconLibrary::fromBytes(written(icons, format));
    ASSERT_TRUE(library.ok()) << qPrintable(library.errorText());
    EXPECT_EQ(library->count(), count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(library->frames(i).size(), 3u);
        auto icon32 = library->icon(i, {32, 32});
        ASSERT_TRUE(icon32.ok()) << qPrintable(icon32.errorText());
        EXPECT_EQ(icon32.value(), large[std::size_t(i)]);
        auto icon16 = library->icon(i, {16, 16});
        ASSERT_TRUE(icon16.ok());
        // The 16 x 16 result is the 32 x 32 frame scaled smoothly, not the stored 16 x 16 frame.
        EXPECT_EQ(icon16.value(), large[std::size_t(i)].scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

TEST_P(IconLibraryFormat, TruncatedFile_FailsOrGivesTheWholePictures)
{
    const QByteArray whole = written(smallLibrary(GetParam()), GetParam());
    auto expected = allIcons(whole);
    ASSERT_TRUE(expected.ok()) << qPrintable(expected.errorText());
    int failures = 0;
    // Tries every prefix shorter than the whole file.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        auto icons = allIcons(whole.left(length));
        if (!icons) {
            ++failures;
            continue;
        }
        // Only padding may be cut: whatever loads must be the true pictures.
        ASSERT_EQ(icons->size(), expected->size()) << "cut at " << length;
        for (std::size_t i = 0; i < icons->size(); ++i)
            ASSERT_EQ((*icons)[i], (*expected)[i]) << "cut at " << length;
    }
    // Requires more than half of the cuts to fail.
    EXPECT_GT(failures, whole.size() / 2);
}

// Runs the parameterised tests once per format, with test names ne, pe and ico.
INSTANTIATE_TEST_SUITE_P(AllFormats, IconLibraryFormat, testing::Values(Format::Ne, Format::Pe, Format::Ico),
                         [](const testing::TestParamInfo<Format> &info) { return std::string(formatName(info.param)); });

TEST(IconLibrary, EveryColourDepth_DecodesWithItsMask)
{
    // A two-colour picture fits every palette size, so each depth must decode exactly. Only the
    // 32-bit and PNG frames carry partial alpha.
    const QImage picture = chequer({20, 13}, qRgb(255, 255, 255), qRgb(30, 60, 90));
    QImage withAlpha = picture;
    // One pixel with alpha 200 checks that partial alpha survives.
    withAlpha.setPixel(5, 5, qRgba(10, 20, 30, 200));
    struct Row
    {
        const char *name;
        IconLibraryWriter::Frame frame;
        QImage expected;
    };
    const Row rows[] = {
        {"1 bit", {picture, 1}, picture},
        {"4 bits", {picture, 4}, picture},
        {"8 bits", {picture, 8}, picture},
        {"24 bits", {picture, 24}, picture},
        {"32 bits with alpha", {withAlpha, 32}, withAlpha},
        {"png", {withAlpha, 32, true}, withAlpha},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto library = IconLibrary::fromBytes(written({{row.frame}}, Format::Ico));
        ASSERT_TRUE(library.ok());
        auto image = library->icon(0, {20, 13});
        ASSERT_TRUE(image.ok()) << qPrintable(image.errorText());
        EXPECT_EQ(image.value(), row.expected);
    }
}

TEST(IconLibrary, HandMadeIcon_RowsBottomUpAndMaskHidesPixels)
{
    // A 2 x 2, 1-bit icon written byte by byte: top row white, black; bottom row
    // black under the mask, white.
    const QByteArray bytes = QByteArray::fromHex(
        "000001000100"                                     // icon file, one frame
        "020202000100010040000000" "16000000"              // 2 x 2, 2 colours, 64 bytes at 22
        "28000000" "02000000" "04000000" "0100" "0100"     // header: 2 x (2 + 2) rows, 1 bit
        "00000000" "10000000" "00000000" "00000000" "00000000" "00000000"
        "00000000" "ffffff00"                              // palette: black, white
        "40000000" "80000000"                              // colours, bottom row first
        "80000000" "00000000");                            // mask, bottom row first
    // Rows stored bottom first must land top first, and a set mask bit must give a clear pixel.
    auto library = IconLibrary::fromBytes(bytes);
    ASSERT_TRUE(library.ok()) << qPrintable(library.errorText());
    auto image = library->icon(0, {2, 2});
    ASSERT_TRUE(image.ok()) << qPrintable(image.errorText());
    EXPECT_EQ(image->pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image->pixel(1, 0), qRgb(0, 0, 0));
    // The bottom-left pixel is hidden by the mask.
    EXPECT_EQ(image->pixel(0, 1), kClear);
    EXPECT_EQ(image->pixel(1, 1), qRgb(255, 255, 255));
}

TEST(IconLibrary, BestFrame_NearestTo32ThenLargerThenDeeper)
{
    using Frame = IconLibrary::Frame;
    struct Row
    {
        const char *name;
        IconLibrary::Icon icon;
        int expected;
    };
    // Each frame is width, height and depth, and the expected value is the frame's index. In
    // "nearer wins", 16 is 16 away from 32 and 256 is 224 away, so index 0 wins. In "equal
    // distance", 24 and 40 are both 8 away, so the larger frame, 40, wins.
    const Row rows[] = {
        {"exact size wins", {{16, 16, 32}, {32, 32, 4}, {48, 48, 32}}, 1},
        {"nearer wins", {{16, 16, 32}, {256, 256, 32}}, 0},
        {"equal distance: larger", {{24, 24, 8}, {40, 40, 8}}, 1},
        {"equal size: deeper", {{32, 32, 4}, {32, 32, 32}, {32, 32, 8}}, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Frame *best = IconLibrary::bestFrame(row.icon);
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best - row.icon.data(), row.expected);
    }
    // An icon with no frames has no best frame.
    EXPECT_EQ(IconLibrary::bestFrame({}), nullptr);
}

TEST(IconLibrary, EmptyLibraries_HoldNoIcons)
{
    for (Format format : {Format::Ne, Format::Pe}) {
        SCOPED_TRACE(formatName(format));
        auto library = IconLibrary::fromBytes(written({}, format));
        ASSERT_TRUE(library.ok()) << qPrintable(library.errorText());
        EXPECT_EQ(library->count(), 0);
    }
    // The plain format is checked with bytes given directly.
    auto ico = IconLibrary::fromBytes(QByteArray::fromHex("000001000000"));
    ASSERT_TRUE(ico.ok());
    EXPECT_EQ(ico->count(), 0);
}

TEST(IconLibrary, LyingFiles_FailWithThePlace)
{
    const QByteArray ne = written(smallLibrary(Format::Ne), Format::Ne);
    const QByteArray pe = written(smallLibrary(Format::Pe), Format::Pe);
    const QByteArray ico = written(smallLibrary(Format::Ico), Format::Ico);
    // Writes value little-endian over width bytes at offset, into a copy of the input.
    auto patched = [](QByteArray bytes, qsizetype offset, quint32 value, int width) {
        for (int i = 0; i < width; ++i)
            bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    // The first picture id of the first icon group of the NE module.
    const qsizetype group = ne.indexOf(QByteArray::fromHex("000001000200"));
    // The pattern has to be found past the start of the file.
    ASSERT_GT(group, 0);

    struct Row
    {
        const char *name;
        QByteArray bytes;
        const char *message;
    };
    // Each row damages one field and gives a fragment that the error text must contain.
    const Row rows[] = {
        {"text", "hello, world", "not an icon library"},
        {"bare MZ", patched(QByteArray(64, '\0'), 0, 'M' | ('Z' << 8), 2), "module is neither NE nor PE"},
        {"header pointer past the end", patched(ne, 0x3C, 0x7FFFFFF0, 4), "module header pointer 0x7ffffff0 lies outside"},
        {"alignment shift", patched(ne, 0x80, 30, 2), "resource alignment shift 30"},
        {"resource past the end", patched(ne, 0x8A, 0xFFFF, 2), "lies outside the file"},
        {"missing picture", patched(ne, group + 6 + 12, 999, 2), "names the missing picture 999"},
        // The section header follows "PE\0\0", the file header and the optional header.
        {"resource section outside", patched(pe, 0x40 + 4 + 20 + 224 + 20, 0x7FFFFF00, 4), "is corrupt"},
        {"icon directory count", patched(ico, 4, 300, 2), "icon directory of 300 entries runs past the end"},
        {"frame offset", patched(ico, 6 + 12, 0xFFFFFF00, 4), "lies outside the file"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto icons = allIcons(row.bytes);
        ASSERT_FALSE(icons.ok());
        EXPECT_TRUE(icons.errorText().contains(QLatin1String(row.message))) << qPrintable(icons.errorText());
    }
}

TEST(IconLibrary, LyingFrameHeaders_FailTheIcon)
{
    const QByteArray ico = written({{{chequer({16, 16}, qRgb(1, 1, 1), qRgb(2, 2, 2)), 4}}}, Format::Ico);
    // The single frame's header starts 22 bytes into the plain icon file. Each row overwrites one
    // 4-byte field at an offset within that header.
    const qsizetype frame = 22;
    auto patched = [&](qsizetype offset, quint32 value) {
        QByteArray bytes = ico;
        for (int i = 0; i < 4; ++i)
            bytes[frame + offset + i] = char((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    struct Row
    {
        const char *name;
        QByteArray bytes;
        const char *message;
    };
    const Row rows[] = {
        {"huge width", patched(4, 40000), "frame of 40000 x 16 pixels"},
        {"negative height", patched(8, quint32(-32)), "frame of 16 x -16 pixels"},
        {"palette larger than the depth", patched(32, 1000), "palette of 1000 colours for 4 bits"},
        {"compressed", patched(16, 1), "compressed frame (method 1)"},
        {"header size", patched(0, 0x10000), "frame header of 65536 bytes"},
        {"short data for the size", patched(4, 200), "frame data of"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto icons = allIcons(row.bytes);
        ASSERT_FALSE(icons.ok());
        EXPECT_TRUE(icons.errorText().contains(QLatin1String(row.message))) << qPrintable(icons.errorText());
    }
}
