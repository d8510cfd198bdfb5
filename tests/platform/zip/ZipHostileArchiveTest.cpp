#include "platform/zip/ZipExtractor.h"
#include "support/RecordingProgress.h"
#include "support/ZipTestTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <sys/stat.h>
#include <sys/statvfs.h>

using namespace ZipTestTools;

// Archives that try to write outside the folder they are extracted into, or that
// are damaged, fail as a whole and write nothing outside that folder.
TEST(ZipHostileArchive, RefusedWithNothingWrittenOutside)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    const QString outside = base + "/outside";
    const QString target = base + "/work/tmpprjct";
    const QString archive = base + "/hostile.zip";
    const std::string absolute = (outside + "/absolute").toStdString();

    auto damaged = [&](auto change) {
        return [=] {
            makeArchive(archive, {{"good.ini", "hello hello hello", true}});
            QByteArray bytes = readFile(archive);
            change(bytes);
            writeFile(archive, bytes);
        };
    };
    struct Row { const char *name; std::function<void()> arrange; const char *message; };
    const Row rows[] = {
        // names that point outside
        {"traversal", [&] { makeArchive(archive, {{"../outside/evil", "x"}}); }, "../outside/evil"},
        {"nested traversal", [&] { makeArchive(archive, {{"a/../../outside/evil", "x"}}); }, "a/../../outside/evil"},
        {"windows traversal", [&] { makeArchive(archive, {{"..\\outside\\evil", "x"}}); }, "..\\outside\\evil"},
        {"absolute", [&] { makeArchive(archive, {{absolute, "x"}}); }, "абсолютный"},
        {"drive letter", [&] { makeArchive(archive, {{"C:\\evil", "x"}}); }, "C:\\evil"},
        {"good entries first", [&] {
             makeArchive(archive, {{"project.ini", "x"}, {"System_1/1.ini", "x"}, {"../outside/evil", "x"}});
         }, "../outside/evil"},
        // links
        {"link entry", [&] {
             makeArchive(archive, {{"link", "../outside", false, S_IFLNK | 0777}, {"link/evil", "x"}});
         }, "ссылки"},
        {"link already in the folder", [&] {
             makeArchive(archive, {{"Plans/evil", "x"}});
             QFile::link(outside, target + "/Plans");
         }, "Plans/evil"},
        {"device entry", [&] { makeArchive(archive, {{"dev", "", false, S_IFCHR | 0666}}); }, "особые"},
        // names no path reaches: such an entry was made folder by folder, and then
        // nothing could delete the working folder again
        {"nested deeper than a path reaches", [&] {
             makeArchive(archive, {{"project.ini", "x"}, {pathBeyondTheLimit(), "x"}});
         }, "слишком длинный путь"},
        {"name longer than a file name may be", [&] {
             makeArchive(archive, {{"Plans/" + std::string(300, 'a'), "x"}});
         }, "слишком длинное имя"},
        // damage
        {"truncated", damaged([](QByteArray &bytes) { bytes.truncate(bytes.size() / 2); }), "повреждён"},
        {"wrong crc", damaged([](QByteArray &bytes) {
             bytes.replace("hello hello hello", "jello hello hello");
         }), "повреждён"},
        {"not a zip", [&] { writeFile(archive, "[Network]\r\nName=x\r\n"); }, "повреждён"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(base).removeRecursively();
        QDir().mkpath(outside);
        QDir().mkpath(target);
        row.arrange();

        ZipExtractor extractor;
        const auto extracted = extractor.extractAll(archive, target);

        EXPECT_FALSE(extracted.ok());
        EXPECT_FALSE(extractor.aborted());
        EXPECT_TRUE(extracted.errorText().contains(QString::fromUtf8(row.message)))
            << extracted.errorText().toStdString();
        EXPECT_TRUE(treeContents(outside).empty());
        EXPECT_EQ(QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"hostile.zip", "outside", "work"}));
        EXPECT_EQ(QDir(base + "/work").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"tmpprjct"});
    }
}

namespace {

constexpr quint64 kMiB = quint64(1) << 20;

// Bytes of every file below the folder.
quint64 bytesBelow(const QString &folder)
{
    quint64 total = 0;
    for (const auto &[name, content] : treeContents(folder))
        total += quint64(content.size());
    return total;
}

} // namespace

// Archives that inflate past what an extraction may write are refused before the
// folder passes the bound, whatever sizes they declare; an archive that reaches
// the bound exactly is not.
TEST(ZipHostileArchive, UnpackingPastTheBound_IsRefusedBeforeTheFolderPassesIt)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath("bomb.zip");
    const QString target = dir.filePath("tmpprjct");
    const QByteArray mebibyte(int(kMiB), '\0');
    struct Row { const char *name; std::function<void()> arrange; bool refused; };
    const Row rows[] = {
        {"one entry inflating far", [&] { makeZerosArchive(archive, "Plans/bomb.bin", 64 * kMiB); }, true},
        {"one entry declaring a kibibyte", [&] { makeZerosArchive(archive, "Plans/bomb.bin", 64 * kMiB, 1024); }, true},
        {"many entries together", [&] {
             std::vector<RawEntry> entries;
             for (int i = 1; i <= 8; ++i)
                 entries.push_back({"Plans/" + std::to_string(i) + ".bin", mebibyte});
             makeArchive(archive, entries);
         }, true},
        {"entries reaching the bound exactly", [&] {
             makeArchive(archive, {{"1.bin", mebibyte}, {"2.bin", mebibyte}, {"3.bin", mebibyte}, {"4.bin", mebibyte}});
         }, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        row.arrange();

        ZipExtractor extractor;
        extractor.setLimits({4 * kMiB, 0});
        const auto extracted = extractor.extractAll(archive, target);

        EXPECT_EQ(extracted.ok(), !row.refused);
        EXPECT_FALSE(extractor.aborted());
        if (row.refused) {
            EXPECT_TRUE(extracted.errorText().contains(QStringLiteral("распакованный архив занял бы больше 4 МБ")))
                << extracted.errorText().toStdString();
        }
        EXPECT_LE(bytesBelow(target), 4 * kMiB);
    }
}

// The free space the target's disk keeps is asked as the extraction goes, not only
// at its start.
TEST(ZipHostileArchive, UnpackingIntoTheDisksReserve_IsRefused)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath("bomb.zip");
    const QString target = dir.filePath("tmpprjct");
    makeZerosArchive(archive, "Plans/bomb.bin", 256 * kMiB);
    struct statvfs disk = {};
    ASSERT_EQ(::statvfs(QFile::encodeName(dir.path()).constData(), &disk), 0);
    const quint64 available = quint64(disk.f_bavail) * disk.f_frsize;
    if (available < 64 * kMiB)
        GTEST_SKIP() << "the temporary folder's disk has only " << available << " bytes free";

    struct Row { const char *name; quint64 reserve; quint64 writtenAtMost; };
    const Row rows[] = {
        {"more than the disk has", std::numeric_limits<quint64>::max(), 0},
        // Other programs may write meanwhile; then less is written, never more.
        {"all but 8 MiB of what it has", available - 8 * kMiB, 8 * kMiB},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        quint64 largest = 0;
        RecordingProgress progress;
        progress.onPosition = [&](int) {
            largest = std::max<quint64>(largest, quint64(QFileInfo(target + "/Plans/bomb.bin").size()));
        };

        ZipExtractor extractor;
        extractor.setLimits({std::numeric_limits<quint64>::max(), row.reserve});
        extractor.setProgress(&progress);
        const auto extracted = extractor.extractAll(archive, target);

        EXPECT_FALSE(extracted.ok());
        EXPECT_TRUE(extracted.errorText().contains(QStringLiteral("свободного места"))) << extracted.errorText().toStdString();
        EXPECT_LE(largest, row.writtenAtMost);
        EXPECT_TRUE(treeContents(target + "/Plans").empty()) << "the entry begun is removed";
    }
}
