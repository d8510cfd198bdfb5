/*
 * Tests ZipWriter::packFolder against a source tree of 50 files and an output folder that already
 * holds a project.zip with known text. The failure cases check that this file stays byte for byte
 * and that no other entry is left beside it. The success case checks the returned count, the zip
 * signature and the folder listing. TearDown uses FolderTree::remove because one case builds a
 * tree deeper than a path can reach.
 */
#include "platform/FolderTree.h"
#include "platform/zip/ZipWriter.h"
#include "support/RecordingProgress.h"
#include "support/ZipTestTools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ZipTestTools;

namespace {

class ZipWriterTest : public ::testing::Test
{
protected:
    // Each of the 50 files holds 4000 bytes of one letter, cycling through a to z: file 27 gets
    // 'b', since 27 % 26 is 1.
    void SetUp() override
    {
        source = dir.filePath("source");
        out = dir.filePath("out");
        archive = out + "/project.zip";
        QDir().mkpath(out);
        for (int i = 0; i < 50; ++i)
            writeFile(source + QStringLiteral("/System_1/%1.ini").arg(i), QByteArray(4000, char('a' + i % 26)));
        // The existing archive that each test expects to be either kept or replaced.
        writeFile(archive, "the previous project file");
    }

    // QTemporaryDir removes by paths, which do not reach a tree beyond the path limit.
    void TearDown() override { FolderTree::remove(dir.path()); }

    QTemporaryDir dir;
    QString source, out, archive;
};

} // namespace

// A save that fails half-way must leave the previous file as it was and no
// temporary file behind.
TEST_F(ZipWriterTest, FailureHalfWay_LeavesThePreviousArchiveUntouched)
{
    // Each row is a hook called with every progress position, and both rows act once the position
    // reaches 50 percent.
    struct Row { const char *name; std::function<void(RecordingProgress &, int)> atPosition; };
    const Row rows[] = {
        {"cancelled at 50 percent", [](RecordingProgress &progress, int percent) {
             if (percent >= 50)
                 progress.cancel();
         }},
        {"file vanished while writing", [this](RecordingProgress &, int percent) {
             // 49.ini is removed while the writer is still running, and the row expects the write
             // to fail.
             if (percent >= 50)
                 QFile::remove(source + "/System_1/49.ini");
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingProgress progress;
        progress.onPosition = [&](int percent) { row.atPosition(progress, percent); };
        ZipWriter writer;
        writer.setPassword(QStringLiteral("пароль"));
        writer.setProgress(&progress);

        const auto packed = writer.packFolder(source, archive);

        EXPECT_FALSE(packed.ok());
        EXPECT_FALSE(packed.errorText().isEmpty());
        EXPECT_EQ(readFile(archive), QByteArray("the previous project file"));
        // Listing with Hidden shows any temporary file, including one whose name starts with a
        // dot.
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"project.zip"});
    }
}

// Every save killed half-way left its partial archive beside the project file, and
// nothing ever removed them. The next write removes its own left-overs of that file:
// not those of a writer still at work, and nothing that only looks similar.
TEST_F(ZipWriterTest, PartialArchivesOfKilledWriters_GoAtTheNextWrite)
{
    // These names are close to the writer's own left-over pattern: a saving- name with no suffix,
    // one belonging to other.zip, and plain look-alikes. All of them must survive.
    const QStringList others{"project.zip.backup", "project.zip.Ab12Cd", ".project.zip.saving-", "other.zip",
                             ".other.zip.saving-Ab12Cd"};
    for (const QString &name : others)
        writeFile(out + u'/' + name, "not ours");
    // A folder with a left-over-like name for this archive, which must also survive the cleanup.
    QDir().mkpath(out + "/.project.zip.saving-my-own");
    // Two writers are killed at the 50 percent point through killedHalfWay, which receives the
    // progress report callback. Each pass must report success for the test to go on.
    for (int kill = 0; kill < 2; ++kill) {
        ASSERT_TRUE(killedHalfWay(50, [this](const std::function<void(int)> &report) {
            RecordingProgress progress;
            progress.onPosition = report;
            ZipWriter writer;
            writer.setProgress(&progress);
            writer.packFolder(source, archive);
        }));
    }
    const QStringList afterKills = QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Before the kills the folder held the 5 others, project.zip and the folder, 7 entries, which
    // is others.size() + 2. A larger count proves at least one partial archive was left.
    ASSERT_GT(afterKills.size(), others.size() + 2) << afterKills.join(u' ').toStdString();
    EXPECT_EQ(readFile(archive), QByteArray("the previous project file"));

    // A default writer, with no password and no progress, does the cleaning write.
    ASSERT_TRUE(ZipWriter().packFolder(source, archive).ok());

    QStringList expected = others;
    expected << "project.zip" << ".project.zip.saving-my-own";
    expected.sort();
    // Both lists are sorted by name, so equality means exactly the survivors plus the new archive
    // remain.
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), expected);
}

TEST_F(ZipWriterTest, SuccessfulWrite_ReplacesTheArchive)
{
    ZipWriter writer;
    const auto packed = writer.packFolder(source, archive);
    ASSERT_TRUE(packed.ok()) << packed.errorText().toStdString();
    // 51 is one more than the 50 files SetUp wrote.
    EXPECT_EQ(*packed, 51);
    // The standard zip local file header signature.
    EXPECT_TRUE(readFile(archive).startsWith("PK\x03\x04"));
    // Files with Hidden: no temporary file, dotted or not, is left beside the archive.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"project.zip"});
}

TEST_F(ZipWriterTest, RefusedTrees)
{
    struct Row { const char *name; std::function<void()> arrange; const char *message; };
    // Rows run in order on the same source tree, so each arrange starts from what the previous one
    // left. The missing-tree row deletes the source, and mkpath of Plans in the last row recreates
    // it.
    const Row rows[] = {
        {"link in the tree", [this] { QFile::link("/etc/passwd", source + "/System_1/link"); }, "ссылки"},
        {"empty tree", [this] { QDir(source).removeRecursively(); QDir().mkpath(source); }, "пуста"},
        {"missing tree", [this] { QDir(source).removeRecursively(); }, ""},
        // it could never be unpacked again
        {"nested deeper than a path reaches", [this] {
             QDir().mkpath(source + "/Plans");
             makeTreeBeyondThePathLimit(source + "/Plans");
         }, "слишком длинный путь"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        const auto packed = ZipWriter().packFolder(source, archive);
        EXPECT_FALSE(packed.ok());
        // An empty message matches any text, so the missing-tree row checks only that the write
        // fails.
        EXPECT_TRUE(packed.errorText().contains(QString::fromUtf8(row.message))) << packed.errorText().toStdString();
        EXPECT_EQ(readFile(archive), QByteArray("the previous project file"));
    }
}

TEST(ZipWriter, PasswordOutsideWindows1251_IsRefused)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("tree/a"), "a");
    ZipWriter writer;
    writer.setPassword(QStringLiteral("日本"));
    // A password the writer refuses must fail before any archive file is created.
    EXPECT_FALSE(writer.packFolder(dir.filePath("tree"), dir.filePath("a.zip")).ok());
    EXPECT_FALSE(QFile::exists(dir.filePath("a.zip")));
}
