#include "platform/zip/ZipExtractor.h"
#include "support/FakeDisk.h"
#include "support/ZipByteWriter.h"
#include "support/ZipTestTools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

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
constexpr quint64 kGiB = quint64(1) << 30;

// An archive whose entries all lie on one local header and its data, as the
// smallest zip bombs are built.
QByteArray sharingOneEntry(const QByteArray &content, int entries, bool namesOfTheirOwn)
{
    ZipByteWriter writer;
    writer.add({"Plans/1.bin", content});
    for (int i = 2; i <= entries; ++i)
        writer.addAlias(namesOfTheirOwn ? "Plans/" + std::to_string(i) + ".bin" : "Plans/1.bin");
    return writer.bytes();
}

} // namespace

// Archives that inflate past what an extraction may write are refused before the
// folder passes the bound, whatever sizes they declare and however their entries
// share their data; an archive that reaches the bound exactly is not.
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
        {"one entry of 3 GB", [&] { makeZerosArchive(archive, "Plans/bomb.bin", 3'000'000'000); }, true},
        // Overlapping entries: unzip refuses them, the bound stops them.
        {"eight entries on one local header", [&] { writeFile(archive, sharingOneEntry(mebibyte, 8, true)); }, true},
        {"one name eight times on one local header", [&] {
             writeFile(archive, sharingOneEntry(mebibyte, 8, false));
         }, true},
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

// The disk keeps a quarter of what it had free when the extraction began, at most
// 256 MiB, and every chunk is checked against what it has free at that moment: a
// project that fits with room to spare opens on a small disk, and an archive that
// would fill it stops with the reserve left, also when other programs fill the disk
// meanwhile. Each refusal stands beside the nearest archive that must still open.
TEST(ZipHostileArchive, FreeSpaceReserve_FollowsTheDisk)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath("project.zip");
    const QString target = dir.filePath("tmpprjct");
    const quint64 defaultBound = UnpackLimits().maxWrittenBytes;
    constexpr quint64 kSmallProject = 0;
    constexpr quint64 k200MB = 200'000'000;
    struct Row
    {
        const char *name;
        quint64 freeAtStart;
        quint64 takenByOthersLater;
        bool reportsBlocks;
        quint64 bound;
        quint64 zeros;        ///< the archive's one entry of zeros, or a small project
        const char *refusal;  ///< nullptr: the archive opens
        quint64 writtenAtMost;
    };
    const Row rows[] = {
        // a small file system: 15 MiB kept
        {"small project, 60 MiB free", 60 * kMiB, 0, true, defaultBound, kSmallProject, nullptr, 0},
        {"40 MiB with 60 MiB free", 60 * kMiB, 0, true, defaultBound, 40 * kMiB, nullptr, 0},
        {"60 MiB with 60 MiB free", 60 * kMiB, 0, true, defaultBound, 60 * kMiB,
         "на диске осталось бы меньше 15 МБ свободного места", 45 * kMiB},
        // a commissioning laptop: 47 MiB kept, as others leave it
        {"small project, 200 MB free", k200MB, 0, true, defaultBound, kSmallProject, nullptr, 0},
        {"4 MiB with 8 MiB above the reserve left by others", k200MB, k200MB - 55 * kMiB, true, defaultBound, 4 * kMiB,
         nullptr, 0},
        {"16 MiB with 8 MiB above the reserve left by others", k200MB, k200MB - 55 * kMiB, true, defaultBound, 16 * kMiB,
         "на диске осталось бы меньше 47 МБ свободного места", 8 * kMiB},
        // a large disk: 256 MiB kept
        {"4 MiB with 8 MiB above 256 MiB left by others", 100 * kGiB, 100 * kGiB - 264 * kMiB, true, defaultBound, 4 * kMiB,
         nullptr, 0},
        {"16 MiB with 8 MiB above 256 MiB left by others", 100 * kGiB, 100 * kGiB - 264 * kMiB, true, defaultBound,
         16 * kMiB, "на диске осталось бы меньше 256 МБ свободного места", 8 * kMiB},
        // a file system that reports no blocks, whatever else it says: no reserve,
        // the bound alone
        {"small project, no blocks reported", kMiB, 0, false, 4 * kMiB, kSmallProject, nullptr, 0},
        {"64 MiB past the bound, no blocks reported", kMiB, 0, false, 4 * kMiB, 64 * kMiB,
         "распакованный архив занял бы больше 4 МБ", 4 * kMiB},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        if (row.zeros == kSmallProject)
            makeArchive(archive, {{"project.ini", "[Network]\r\nName=x\r\n"}, {"System_1/1.ini", QByteArray(12000, 'n')}});
        else
            makeZerosArchive(archive, "Plans/zeros.bin", row.zeros);
        FakeDisk disk(target, row.freeAtStart);
        disk.takenByOthersLater = row.takenByOthersLater;
        disk.reportsBlocks = row.reportsBlocks;

        ZipExtractor extractor;
        extractor.setLimits({row.bound, UnpackLimits().maxReserveBytes, disk.figures()});
        const auto extracted = extractor.extractAll(archive, target);

        if (!row.refusal) {
            EXPECT_TRUE(extracted.ok()) << extracted.errorText().toStdString();
            continue;
        }
        EXPECT_FALSE(extracted.ok());
        EXPECT_TRUE(extracted.errorText().endsWith(QStringLiteral("Plans/zeros.bin: ") + QString::fromUtf8(row.refusal)))
            << extracted.errorText().toStdString();
        EXPECT_LE(disk.largestWritten(), row.writtenAtMost);
        EXPECT_TRUE(treeContents(target + "/Plans").empty()) << "the entry begun is removed";
    }
}
