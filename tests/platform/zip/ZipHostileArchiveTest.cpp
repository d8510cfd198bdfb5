#include "platform/zip/ZipExtractor.h"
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
