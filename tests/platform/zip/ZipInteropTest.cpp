// Project files are plain zip archives: Info-ZIP's zip and unzip are the outside check.
#include "platform/zip/ZipExtractor.h"
#include "support/ZipTestTools.h"
#include "platform/zip/ZipWriter.h"

#include "platform/Cp1251Codec.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ZipTestTools;

namespace {

// Each test gets a fresh temporary folder holding the source tree, an empty target folder and the
// archive path; trees are compared through treeContents.
class ZipInteropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both Info-ZIP tools are probed with -v; if either is missing, the test is skipped
        // instead of failing.
        if (runTool(dir.path(), {"zip", "-v"}) != 0 || runTool(dir.path(), {"unzip", "-v"}) != 0)
            GTEST_SKIP() << "Info-ZIP zip/unzip not installed";
        source = dir.filePath("source");
        target = dir.filePath("target");
        archive = dir.filePath("project.zip");
        QDir().mkpath(target);
        // Bytes above 127 in the ini make the tree comparison cover file contents outside ASCII.
        writeFile(source + "/project.ini", "[Network]\r\nName=\xD1\xE5\xF2\xFC\r\n");
        writeFile(source + "/System_1/1.ini", QByteArray(20000, 'n'));
        writeFile(source + "/System_1/.hidden", "h");
        // A Cyrillic file name, with contents that include a zero byte, kept by giving the length
        // 4 explicitly.
        writeFile(source + "/Plans/План.bmp", QByteArray("BM\0\x01", 4));
        QDir().mkpath(source + "/Sounds");
    }

    QTemporaryDir dir;
    QString source, target, archive;
    // Info-ZIP gets these Windows-1251 bytes on its command line, while ZipExtractor and ZipWriter
    // get the QString, so these tests pass only when both turn it into the same bytes.
    const std::string password = Cp1251Codec::encode(QStringLiteral("пароль")).toStdString();
};

} // namespace

TEST_F(ZipInteropTest, ArchiveMadeByInfoZip_Extracts)
{
    // Run from inside the source folder with "." so that the entry names are relative to it.
    ASSERT_EQ(runTool(source, {"zip", "-q", "-r", "-P", password, archive.toStdString(), "."}), 0);

    ZipExtractor extractor;
    extractor.setPasswordHandler([](const QString &) { return std::optional<QString>(QStringLiteral("пароль")); });
    const auto extracted = extractor.extractAll(archive, target);

    ASSERT_TRUE(extracted.ok()) << extracted.errorText().toStdString();
    EXPECT_EQ(treeContents(target), treeContents(source));
}

TEST_F(ZipInteropTest, ArchiveMadeHere_ListsAndExtractsWithInfoZip)
{
    ZipWriter writer;
    writer.setPassword(QStringLiteral("пароль"));
    ASSERT_TRUE(writer.packFolder(source, archive).ok());

    EXPECT_EQ(runTool(dir.path(), {"unzip", "-l", archive.toStdString()}), 0);
    // A wrong password must make unzip fail; whatever it may have written is removed before the
    // real extraction.
    EXPECT_NE(runTool(dir.path(), {"unzip", "-q", "-P", "wrong", "-d", target.toStdString(), archive.toStdString()}), 0);
    QDir(target).removeRecursively();
    ASSERT_EQ(runTool(dir.path(), {"unzip", "-q", "-P", password, "-d", target.toStdString(), archive.toStdString()}), 0);
    EXPECT_EQ(treeContents(target), treeContents(source));
}
