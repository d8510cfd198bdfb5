/*
 * Checks TResLib, which loads a large and a small icon library from the templates folder, an
 * optional state-icon library from the program folder, and each .bmp in the templates folder as a
 * numbered bitmap. The ScratchProgramFolder fixture supplies the folders and the file helpers.
 * writeLibraries builds both icon libraries with IconLibraryWriter, one in NE form and one in PE
 * form. Each test writes its files before it constructs a TResLib, because whether a state list
 * exists is decided at construction. The colour at each icon's centre shows which icon landed at
 * which index.
 */
#include "model/TResLib.h"

#include "iclwriter/IconLibraryWriter.h"
#include "ScratchProgramFolder.h"
#include "platform/SystemError.h"

#include <QImage>

using IconLibraryWriter::Format;

namespace {

// Gives one colour to the whole image, so any pixel, the centre included, identifies the icon it
// came from.
QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

/// A library whose icon i is uniformly the colour colours[i].
QByteArray library(const std::vector<QRgb> &colours, Format format)
{
    // Every icon gets the same colour in its 16 x 16 frame, so only the 32 x 32 frame tells icons
    // apart. Because the small list must still show the kSmall colours, both lists have to be
    // drawn from the 32 x 32 frame.
    std::vector<IconLibraryWriter::Icon> icons;
    for (QRgb colour : colours)
        icons.push_back({{filled({32, 32}, colour), 24}, {filled({16, 16}, qRgb(1, 2, 3)), 4}});
    auto bytes = IconLibraryWriter::write(icons, format);
    // On a writer failure the test is marked failed, and the function still returns a value, an
    // empty array.
    EXPECT_TRUE(bytes.ok()) << qPrintable(bytes.errorText());
    return bytes.ok() ? bytes.value() : QByteArray();
}

// Each icon of each library has its own colour, so a swapped list or a reordered icon shows up as
// a mismatch.
const std::vector<QRgb> kLarge{qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200)};
const std::vector<QRgb> kSmall{qRgb(10, 20, 30), qRgb(40, 50, 60), qRgb(70, 80, 90)};
const std::vector<QRgb> kState{qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255)};

// Samples the centre pixel of each image in list order. With uniform icons this returns the colour
// vector the library was built from.
std::vector<QRgb> centreColours(const ImageList &list)
{
    std::vector<QRgb> colours;
    for (int i = 0; i < list.count(); ++i)
        colours.push_back(list.image(i).pixel(list.width() / 2, list.height() / 2));
    return colours;
}

} // namespace

class TResLibTest : public ScratchProgramFolder
{
protected:
    // The large library is NE and the small one is PE, so one load covers both module formats. The
    // file names differ in case from the names in the error rows, so the loader has to find them
    // regardless of case.
    void writeLibraries()
    {
        // Named as a template set made on Windows may name it.
        writeFile(templates() + "largeicons.ICL", library(kLarge, Format::Ne));
        writeFile(templates() + "SmallIcons.icl", library(kSmall, Format::Pe));
    }
    void writeBitmap(const QString &name, const QImage &image)
    {
        // Aborts the test if Qt cannot save the image as BMP.
        ASSERT_TRUE(image.save(templates() + name, "BMP")) << qPrintable(name);
    }
};

TEST_F(TResLibTest, Load_FillsBothListsInIconOrderAtTheirSizes)
{
    writeLibraries();
    TResLib resLib;
    ASSERT_TRUE(resLib.Load()) << qPrintable(resLib.lastError());
    // AddStIcons.icl was never written, so no state list exists.
    EXPECT_EQ(resLib.stateIcons(), nullptr);
    EXPECT_EQ(centreColours(*resLib.largeIcons()), kLarge);
    EXPECT_EQ(centreColours(*resLib.smallIcons()), kSmall);
    // Each list keeps its own size even though both are drawn from the same frame.
    EXPECT_EQ(resLib.largeIcons()->image(0).size(), QSize(32, 32));
    EXPECT_EQ(resLib.smallIcons()->image(0).size(), QSize(16, 16));
}

// The first object is built before AddStIcons.icl exists. It has no state list even after a
// successful load with the file in place.
TEST_F(TResLibTest, StateIcons_ExistOnlyWhenTheirFileWasThereAtCreation)
{
    writeLibraries();
    {
        TResLib withoutFile;
        writeFile(programFolder() + "AddStIcons.icl", library(kState, Format::Ne));
        ASSERT_TRUE(withoutFile.Load());
        EXPECT_EQ(withoutFile.stateIcons(), nullptr);
    }
    TResLib resLib;
    // Built after the file exists, so the list is present before Load fills it.
    ASSERT_NE(resLib.stateIcons(), nullptr);
    ASSERT_TRUE(resLib.Load()) << qPrintable(resLib.lastError());
    // State icons come out at 10 x 10.
    EXPECT_EQ(resLib.stateIcons()->image(0).size(), QSize(10, 10));
    EXPECT_EQ(centreColours(*resLib.stateIcons()), kState);

    // Gone at a later load: that load fails.
    QFile::remove(programFolder() + "AddStIcons.icl");
    // Once the state list exists, Load needs its file and fails without it.
    EXPECT_FALSE(resLib.Load());
}

TEST_F(TResLibTest, MissingOrBrokenPictures_FailTheLoad)
{
    struct Row
    {
        const char *name;
        std::function<void(const QString &templates)> spoil;
    };
    const Row rows[] = {
        {"no LargeIcons.icl", [](const QString &templates) { QFile::remove(templates + "largeicons.ICL"); }},
        {"no SmallIcons.icl", [](const QString &templates) { QFile::remove(templates + "SmallIcons.icl"); }},
        {"truncated LargeIcons.icl",
         [](const QString &templates) {
             const QByteArray bytes = readFile(templates + "largeicons.ICL");
             // Keeps only the first half of the bytes.
             writeFile(templates + "largeicons.ICL", bytes.left(bytes.size() / 2));
         }},
        {"no Templates folder", [](const QString &templates) { QDir(templates).removeRecursively(); }},
    };
    // Each row starts from freshly written libraries, because an earlier row removed or truncated
    // one.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        writeLibraries();
        row.spoil(templates());
        TResLib resLib;
        EXPECT_FALSE(resLib.Load());
        EXPECT_FALSE(resLib.lastError().isEmpty());
        // Recreates the templates folder, which the last row deletes, so the next iteration's
        // writes have somewhere to go.
        QDir().mkpath(templates());
    }
}

// Bitmaps are numbered by comparing names in their upper-case forms, with no numeric order.
TEST_F(TResLibTest, Bitmaps_NumberedInWindowsListingOrder)
{
    writeLibraries();
    // Each bitmap has its own width so that its place shows which file it came from.
    const QStringList names{"a.bmp", "B.bmp", "_c.bmp", "10.bmp", "9.bmp"};
    for (int i = 0; i < names.size(); ++i)
        writeBitmap(names[i], filled({i + 1, 4}, qRgb(0, 0, 0)).convertToFormat(QImage::Format_RGB32));
    TResLib resLib;
    ASSERT_TRUE(resLib.Load());
    // Order: 10.bmp, 9.bmp, a.bmp, B.bmp, _c.bmp.
    const std::vector<int> expectedWidths{4, 5, 1, 2, 3};
    ASSERT_EQ(resLib.bitmapCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(resLib.GetBitmap(i)->width(), expectedWidths[std::size_t(i)]) << i;
    // Indices past the end and negative indices give null rather than a bitmap.
    EXPECT_EQ(resLib.GetBitmap(5), nullptr);
    EXPECT_EQ(resLib.GetBitmap(-1), nullptr);
}

TEST_F(TResLibTest, Bitmaps_TransparentInTheBottomLeftColourOrWhiteForOneBit)
{
    writeLibraries();
    // 24 bits: bottom-left is green; the green top-right pixel goes too, white stays.
    QImage colour(3, 2, QImage::Format_RGB32);
    colour.fill(qRgb(255, 255, 255));
    // (0, 1) is the bottom-left pixel of a 3 x 2 image.
    colour.setPixel(0, 1, qRgb(0, 128, 0));
    // This pixel has the same colour but sits elsewhere, which shows that transparency goes by
    // colour and not by position.
    colour.setPixel(2, 0, qRgb(0, 128, 0));
    writeBitmap("0.bmp", colour);
    // 1 bit: bottom-left is black, yet white is the colour left out.
    QImage mono(3, 2, QImage::Format_Mono);
    // Index 0 is black and index 1 is white. The image is filled black, and one white pixel sits
    // at (1, 0).
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(0);
    mono.setPixel(1, 0, 1);
    writeBitmap("1.bmp", mono);

    TResLib resLib;
    ASSERT_TRUE(resLib.Load());
    ASSERT_EQ(resLib.bitmapCount(), 2);
    const QImage &first = *resLib.GetBitmap(0);
    EXPECT_EQ(qAlpha(first.pixel(0, 1)), 0);
    EXPECT_EQ(qAlpha(first.pixel(2, 0)), 0);
    EXPECT_EQ(first.pixel(1, 0), qRgb(255, 255, 255));
    const QImage &second = *resLib.GetBitmap(1);
    EXPECT_EQ(qAlpha(second.pixel(1, 0)), 0);
    // The black bottom-left pixel stays opaque, because for 1-bit images only white is cleared.
    EXPECT_EQ(second.pixel(0, 1), qRgb(0, 0, 0));
}

// A second Load drops every earlier bitmap and keeps only those found now.
TEST_F(TResLibTest, SecondLoad_ReplacesEveryBitmap)
{
    writeLibraries();
    writeBitmap("a.bmp", filled({7, 7}, qRgb(1, 1, 1)).convertToFormat(QImage::Format_RGB32));
    writeBitmap("b.bmp", filled({8, 8}, qRgb(1, 1, 1)).convertToFormat(QImage::Format_RGB32));
    TResLib resLib;
    ASSERT_TRUE(resLib.Load());
    ASSERT_EQ(resLib.bitmapCount(), 2);

    QFile::remove(templates() + "a.bmp");
    QFile::remove(templates() + "b.bmp");
    writeBitmap("c.bmp", filled({9, 9}, qRgb(1, 1, 1)).convertToFormat(QImage::Format_RGB32));
    ASSERT_TRUE(resLib.Load());
    ASSERT_EQ(resLib.bitmapCount(), 1);
    EXPECT_EQ(resLib.GetBitmap(0)->width(), 9);
}

TEST_F(TResLibTest, FileThatIsNoBitmap_Throws)
{
    writeLibraries();
    writeFile(templates() + "broken.bmp", "not a bitmap");
    TResLib resLib;
    try {
        resLib.Load();
        // Reached only if Load returned normally instead of throwing.
        FAIL() << "no exception";
    } catch (const SystemError &error) {
        // The error text has to name the offending file.
        EXPECT_TRUE(error.text().contains("broken.bmp")) << qPrintable(error.text());
    }
}
