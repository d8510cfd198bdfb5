#include "platform/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
}

} // namespace

TEST(FolderListing, Bitmaps_ComeInWindowsOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Created in an order unlike the expected one, so readdir order cannot pass.
    for (const char *name : {"_c.bmp", "B.bmp", "a.bmp", "9.bmp", "10.bmp", ".hidden.bmp", "x.BMP", "y.txt", "bmp"})
        touch(dir.filePath(QString::fromLatin1(name)));
    QDir(dir.path()).mkdir(QStringLiteral("folder.bmp"));

    // Upper-case ordinal: '.' < digits < letters < '_'; "10" before "9".
    const QStringList expected{".hidden.bmp", "10.bmp", "9.bmp", "a.bmp", "B.bmp", "x.BMP", "_c.bmp"};
    EXPECT_EQ(FolderListing::filesWithExtension(dir.path(), QStringLiteral(".bmp")), expected);
}

TEST(FolderListing, WindowsNameLess_ComparesUpperCaseUnits)
{
    struct Row
    {
        const char *a;
        const char *b;
        bool less;
    };
    const Row rows[] = {
        {"a", "B", true},     // letters regardless of case
        {"B", "a", false},
        {"Z", "_", true},     // '_' sorts after upper-case letters, not before 'a'
        {"ab", "AB", false},  // equal ignoring case
        {"ab", "abc", true},  // a prefix first
        {"10", "9", true},    // no numeric order
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.a) + " < " + row.b);
        EXPECT_EQ(FolderListing::windowsNameLess(QString::fromUtf8(row.a), QString::fromUtf8(row.b)), row.less);
    }
    // Cyrillic letters compare by their upper-case forms too: "ж" < "З".
    EXPECT_TRUE(FolderListing::windowsNameLess(QStringLiteral("ж"), QStringLiteral("З")));
}
