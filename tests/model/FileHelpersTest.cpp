/*
 * Tests the file helpers: timestamp names and the System_ folders built from them, recursive tree
 * deletion, single-level directory creation and picture loading chosen by extension. ScriptedClock
 * replaces the timestamp clock with a fixed list of instants and counts waits, so name collisions
 * can be forced without depending on real time. Tests that change the executable folder set it
 * back to empty at their end. Picture tests write encoded images into a temporary folder, some
 * with the size in their header rewritten or their data cut short, and check both the return value
 * and what is left in the output image.
 */
#include "model/FileHelpers.h"

#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "support/ZipTestTools.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>

namespace {

// A clock that hands out the given instants and never sleeps.
class ScriptedClock
{
public:
    // Installs a now-callable that returns the front instant and drops it only while another one
    // follows, so the last instant repeats forever, and a wait-callable that only counts calls;
    // the destructor puts the real clock back.
    explicit ScriptedClock(std::deque<QDateTime> instants) : m_instants(std::move(instants))
    {
        setTimeStampClock({[this] {
                               QDateTime next = m_instants.front();
                               if (m_instants.size() > 1)
                                   m_instants.pop_front();
                               return next;
                           },
                           [this] { ++waits; }});
    }
    ~ScriptedClock() { resetTimeStampClock(); }
    int waits = 0;

private:
    std::deque<QDateTime> m_instants;
};

// Builds a local instant with milliseconds, since the stamp digits end with the millisecond field.
QDateTime at(int y, int mo, int d, int h, int mi, int s, int ms)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// Encodes the image in memory in the given format; an empty result means the format could not be
// written.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

/// The picture with the size in its header changed, the pixel data left as it is:
/// the frame header (SOF0) of a JPEG, the info header of a BMP.
QByteArray declaringSize(QByteArray picture, quint32 width, quint32 height)
{
    // The BMP info header holds width at offset 18 and height at offset 22 as little-endian 32-bit
    // values, so 30000 (0x7530) is written as bytes 0x30, 0x75, 0x00, 0x00.
    if (picture.startsWith("BM")) {
        for (int i = 0; i < 4; ++i) {
            picture[18 + i] = char((width >> (8 * i)) & 0xFF);
            picture[22 + i] = char((height >> (8 * i)) & 0xFF);
        }
        return picture;
    }
    // After the FF C0 marker come a two-byte length and one precision byte, so height sits at +5
    // and +6 and width at +7 and +8, big-endian; 16385 (0x4001) is written as 0x40, 0x01.
    const qsizetype frame = picture.indexOf("\xFF\xC0");
    picture[frame + 5] = char(height >> 8);
    picture[frame + 6] = char(height & 0xFF);
    picture[frame + 7] = char(width >> 8);
    picture[frame + 8] = char(width & 0xFF);
    return picture;
}

} // namespace

TEST(MakeTimeStampName, DigitsWithoutPaddingAfterOneWait)
{
    // Fields are written without padding: 2008, 3, 5, 9, 7, 3 and 45 join to 20083597345, and
    // exactly one wait is expected for the name.
    ScriptedClock clock({at(2008, 3, 5, 9, 7, 3, 45)});
    EXPECT_EQ(MakeTimeStampName(), QStringLiteral("20083597345"));
    EXPECT_EQ(clock.waits, 1);
}

TEST(CreateSystemDirectory, TakenNameIsRetriedWithTheNextStamp)
{
    QTemporaryDir dir;
    Paths::setExecutableFolder(dir.path());
    ASSERT_TRUE(QDir().mkpath(Paths::workingFolder()));
    // second 5 and millisecond 123 give the same digits as second 51 and millisecond 23
    ScriptedClock clock({at(2024, 1, 2, 3, 4, 5, 123), at(2024, 1, 2, 3, 4, 51, 23), at(2024, 1, 2, 3, 4, 52, 0)});
    // The first instant gives 202412345123; the second gives the same digits, so that name is
    // taken and the third instant, 3:4:52.000, yields 20241234520. Returned names end in a
    // backslash.
    EXPECT_EQ(CreateSystemDirectory(), QStringLiteral("System_202412345123\\"));
    EXPECT_EQ(CreateSystemDirectory(), QStringLiteral("System_2024123452" "0\\"));
    EXPECT_TRUE(Paths::directoryExists(Paths::workingFolder() + "System_20241234520"));
    // Clears the executable folder so later tests do not inherit this temporary path.
    Paths::setExecutableFolder(QString());
}

TEST(CreateSystemDirectory, MissingWorkingFolder_FailsInsteadOfLoopingForever)
{
    QTemporaryDir dir;
    Paths::setExecutableFolder(dir.path()); // no tmpprjct/ below it
    ScriptedClock clock({at(2024, 1, 1, 0, 0, 0, 0)});
    // Without the working folder every creation fails, and the call must end with SystemError
    // rather than retry.
    EXPECT_THROW(CreateSystemDirectory(), SystemError);
    Paths::setExecutableFolder(QString());
}

TEST(CreateSystemDirectory, EveryNameTaken_EndsAfterBoundedAttempts)
{
    QTemporaryDir dir;
    Paths::setExecutableFolder(dir.path());
    // The instant 2024-1-1 00:00:00.000 stamps as 2024110000, so this folder takes the only name
    // the standing clock can produce.
    ASSERT_TRUE(QDir().mkpath(Paths::workingFolder() + "System_2024110000"));
    ScriptedClock clock({at(2024, 1, 1, 0, 0, 0, 0)}); // the clock stands still
    EXPECT_THROW(CreateSystemDirectory(), SystemError);
    // One wait is counted per attempt, so the wait count equals the attempt limit.
    EXPECT_EQ(clock.waits, kMaxNameAttempts);
    Paths::setExecutableFolder(QString());
}

TEST(DeleteDirectoryTree, RemovesHiddenReadOnlyEntriesAndNestedFolders)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("System_1");
    ASSERT_TRUE(QDir().mkpath(root + "/.hidden/inner"));
    writeFile(root + "/.secret", "x");
    writeFile(root + "/readonly.ini", "x");
    writeFile(root + "/.hidden/inner/a.ini", "x");
    ::chmod(QFile::encodeName(root + "/readonly.ini").constData(), 0444);
    ::chmod(QFile::encodeName(root + "/.hidden/inner").constData(), 0555);
    // The read-only file and the 0555 folder, whose entries cannot normally be removed, must still
    // be deleted.
    EXPECT_TRUE(DeleteDirectoryTree(root + "/"));
    EXPECT_FALSE(QFileInfo::exists(root));
    // Deleting a tree that no longer exists reports false.
    EXPECT_FALSE(DeleteDirectoryTree(root + "/"));
}

// Extraction could make a tree deeper than one path reaches; deleting by paths left it,
// so the working folder could never be deleted again.
TEST(DeleteDirectoryTree, TreeDeeperThanAPathReaches_IsRemoved_LinksAreNotFollowed)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("tmpprjct");
    ASSERT_TRUE(QDir().mkpath(root + "/Plans"));
    ZipTestTools::makeTreeBeyondThePathLimit(root + "/Plans");
    writeFile(dir.filePath("keep"), "keep");
    // The link points back at the folder holding keep; following it during deletion would remove
    // keep, which the last check rules out.
    ASSERT_TRUE(QFile::link(dir.path(), root + "/link"));

    EXPECT_TRUE(DeleteDirectoryTree(root + "/"));

    EXPECT_FALSE(QFileInfo::exists(root));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("keep")));
}

TEST(EnsureDirectory, ExistingNewAndMissingParent)
{
    QTemporaryDir dir;
    EXPECT_TRUE(EnsureDirectory(dir.path()));
    EXPECT_TRUE(EnsureDirectory(dir.filePath("Plans")));
    EXPECT_TRUE(QFileInfo(dir.filePath("Plans")).isDir());
    // Only the last level is created: a missing parent makes the call fail and is not created
    // either.
    EXPECT_FALSE(EnsureDirectory(dir.filePath("missing/Sounds")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
}

TEST(LoadPictureFile, ExtensionDecidesTheDecoder)
{
    QTemporaryDir dir;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QByteArray jpeg = encoded(picture, "JPG");
    const QByteArray bmp = encoded(picture, "BMP");
    // Every JPEG row depends on this encoding, so an empty result stops the test here.
    ASSERT_FALSE(jpeg.isEmpty());

    struct Row { const char *name; QByteArray content; bool loads; };
    const Row rows[] = {
        {"plan.jpg", jpeg, true},
        {"PLAN.JPEG", jpeg, true},
        {"plan.bmp", bmp, true},
        {"Plan.BMP", bmp, true},
        {"jpeg-inside.bmp", jpeg, false}, // a JPEG named .bmp is not loaded as a JPEG
        {"bitmap-inside.jpg", bmp, false},
        {"broken.bmp", "BM not really", false},
        {"broken.jpg", QByteArray("\xFF\xD8\xFF\xE0 broken", 12), false},
        {"drawing.wmf", "\xD7\xCD\xC6\x9A", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(QString::fromLatin1(row.name));
        writeFile(path, row.content);
        // Starting from a 2x2 image tells a load that cleared the image apart from one that left
        // it as it was.
        QImage bitmap(2, 2, QImage::Format_RGB32);
        EXPECT_EQ(LoadPictureFile(path, bitmap), row.loads);
        if (row.loads) {
            EXPECT_EQ(bitmap.size(), QSize(8, 6));
            // Red is checked with a margin because JPEG encoding is lossy.
            EXPECT_GT(QColor(bitmap.pixel(4, 3)).red(), 200);
        } else {
            EXPECT_TRUE(bitmap.isNull()); // a failed load leaves the picture empty
        }
    }
}

// A 291-byte JPEG that declared 30000 x 30000 pixels took 3.5 GB and 14 s to load, and
// a JPEG cut short came back as a picture grey below the cut.
TEST(LoadPictureFile, PicturesBeyondAnyPlanOrCutShort_FailFromTheirHeader)
{
    QTemporaryDir dir;
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::red);
    const QByteArray jpeg = encoded(small, "JPG");
    // A varied pattern keeps the JPEG large; one flat color would compress too small for the cut
    // rows to remove real pixel data, which the size assertion below guards.
    QImage photo(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
    const QByteArray whole = encoded(photo, "JPG");
    ASSERT_GT(whole.size(), 1000);

    struct Row { const char *name; QByteArray content; };
    // Each row fails from the defect its name gives: the size rows from their rewritten header,
    // the last two rows from missing data.
    const Row rows[] = {
        {"wider than 16384.jpg", declaringSize(jpeg, 16385, 8)},
        {"more than 256 megapixels.jpg", declaringSize(jpeg, 16000, 16001)},
        {"cut short.jpg", whole.left(whole.size() * 2 / 3)},
        {"end marker missing.jpg", whole.chopped(2)},
        {"declares 30000 x 30000.bmp", declaringSize(encoded(small, "BMP"), 30000, 30000)},
        {"declares 30000 x 30000.jpg", declaringSize(jpeg, 30000, 30000)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(QString::fromLatin1(row.name));
        writeFile(path, row.content);
        QImage bitmap(2, 2, QImage::Format_RGB32);
        EXPECT_FALSE(LoadPictureFile(path, bitmap));
        EXPECT_TRUE(bitmap.isNull());
    }

    // The limits themselves still load.
    QImage widest(16384, 2, QImage::Format_RGB32);
    widest.fill(Qt::blue);
    writeFile(dir.filePath("widest.jpg"), encoded(widest, "JPG"));
    // The widest allowed picture and the uncut photo still load, so the failures above come from
    // size and truncation, not from the content.
    writeFile(dir.filePath("whole.jpg"), whole);
    QImage bitmap;
    EXPECT_TRUE(LoadPictureFile(dir.filePath("widest.jpg"), bitmap));
    EXPECT_EQ(bitmap.size(), QSize(16384, 2));
    EXPECT_TRUE(LoadPictureFile(dir.filePath("whole.jpg"), bitmap));
    EXPECT_EQ(bitmap.size(), QSize(256, 256));
}

TEST(LoadPictureFile, OtherExtension_LeavesPictureUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    writeFile(path, "whatever");
    QImage bitmap(3, 3, QImage::Format_RGB32);
    bitmap.fill(Qt::blue);
    // An unrecognized extension returns false without touching the image, unlike a failed JPEG or
    // BMP load, which leaves it null.
    EXPECT_FALSE(LoadPictureFile(path, bitmap));
    EXPECT_EQ(bitmap.size(), QSize(3, 3));
    EXPECT_EQ(QColor(bitmap.pixel(1, 1)), QColor(Qt::blue));
}
