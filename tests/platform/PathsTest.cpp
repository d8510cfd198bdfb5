/*
 * Tests Paths, the helpers that turn stored Windows-style paths into local ones, check file names
 * and kinds of file, find files beside the program or in any letter case, copy without overwriting
 * and clear write protection. Some tests set the process-wide executable folder or current folder
 * and reset them at the end, because other tests read them.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// Backslashes in the stored part become slashes, and a trailing one becomes a trailing slash. An
// empty base gives the stored part alone, with no leading slash.
TEST(Paths, JoinStoredPath_MapsBackslashes)
{
    EXPECT_EQ(Paths::joinStoredPath("/p/tmpprjct", "System_1\\20240101.ini"),
              QStringLiteral("/p/tmpprjct/System_1/20240101.ini"));
    EXPECT_EQ(Paths::joinStoredPath("/p/tmpprjct/", "System_1\\"), QStringLiteral("/p/tmpprjct/System_1/"));
    EXPECT_EQ(Paths::joinStoredPath("", "a\\b"), QStringLiteral("a/b"));
}

TEST(Paths, FolderFromCommandLine_ExistingFolderAsItStandsElseBackslashesAsSeparators)
{
    // A designer in a folder with "\\" in its name sent the journal reader looking
    // for its data in a folder that does not exist.
    QTemporaryDir root;
    // The folder name itself holds a backslash character, which a Linux file name may contain.
    const QString odd = root.filePath(QStringLiteral("Проект\\2024"));
    ASSERT_TRUE(QDir().mkpath(odd + QStringLiteral("/Log")));
    // An existing folder keeps its backslash and gains one trailing slash. A path that does not
    // exist has every backslash turned into a slash. The last row only names an existing folder
    // once its trailing backslash is read as a separator.
    const struct
    {
        const char *name;
        QString text;
        QString folder;
    } rows[] = {
        {"existing folder with a backslash", odd + QStringLiteral("/Log"), odd + QStringLiteral("/Log/")},
        {"the same with its slash", odd + QStringLiteral("/Log/"), odd + QStringLiteral("/Log/")},
        {"stored path that does not exist", QStringLiteral("C:\\Орника\\Log\\"), QStringLiteral("C:/Орника/Log/")},
        {"existing folder named with backslashes", root.path() + QStringLiteral("\\"), root.path() + QStringLiteral("/")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Paths::folderFromCommandLine(row.text), row.folder);
    }
}

// Plain means a single name that is not empty, ".", or "..". Either slash, a drive colon or a
// leading slash makes it a path, while a dot file is still plain.
TEST(Paths, IsPlainFileName_Table)
{
    struct Row { const char *name; bool plain; };
    const Row rows[] = {
        {"node.ini", true}, {"System_2024", true}, {"План 1.jpg", true}, {".hidden", true},
        {"", false}, {".", false}, {"..", false}, {"a/b", false}, {"..\\x", false}, {"C:x", false},
        {"/etc/passwd", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Paths::isPlainFileName(QString::fromUtf8(row.name)), row.plain);
    }
}

// workingFolder is the executable folder plus tmpprjct/. After an empty folder is set,
// executableFolder still ends in a slash.
TEST(Paths, ExecutableFolder_SettableAndWorkingFolderBelowIt)
{
    Paths::setExecutableFolder("/opt/tools");
    EXPECT_EQ(Paths::executableFolder(), QStringLiteral("/opt/tools/"));
    EXPECT_EQ(Paths::workingFolder(), QStringLiteral("/opt/tools/tmpprjct/"));
    Paths::setExecutableFolder(QString());
    EXPECT_TRUE(Paths::executableFolder().endsWith('/'));
}

// fileExists is false for a folder, which directoryExists accepts.
TEST(Paths, FileExists_RegularFilesOnly)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("f.ini"), "x");
    EXPECT_TRUE(Paths::fileExists(dir.filePath("f.ini")));
    EXPECT_FALSE(Paths::fileExists(dir.path()));
    EXPECT_FALSE(Paths::fileExists(dir.filePath("missing")));
    EXPECT_TRUE(Paths::directoryExists(dir.path()));
}

// beside.dcf exists only in the program folder and is found there when the bare name misses.
// both.dcf is in both folders, and once the current folder is set the bare name itself wins. An
// empty name gives an empty string rather than the program folder.
TEST(Paths, FileHereOrBesideProgram_PathFirstThenProgramFolder)
{
    QTemporaryDir program;
    QTemporaryDir current;
    Paths::setExecutableFolder(program.path());
    writeFile(program.filePath("beside.dcf"), "x");
    writeFile(current.filePath("here.dcf"), "x");
    writeFile(program.filePath("both.dcf"), "x");
    writeFile(current.filePath("both.dcf"), "x");

    EXPECT_EQ(Paths::fileHereOrBesideProgram(current.filePath("here.dcf")), current.filePath("here.dcf"));
    EXPECT_EQ(Paths::fileHereOrBesideProgram("beside.dcf"), program.filePath("beside.dcf"));
    QDir::setCurrent(current.path());
    EXPECT_EQ(Paths::fileHereOrBesideProgram("both.dcf"), "both.dcf") << "the path itself comes first";
    EXPECT_EQ(Paths::fileHereOrBesideProgram("missing.dcf"), QString());
    EXPECT_EQ(Paths::fileHereOrBesideProgram(""), QString()) << "the folder itself is no file";
    // The current folder and executable folder are reset so later tests do not see these temporary
    // folders, which QTemporaryDir deletes.
    QDir::setCurrent(QDir::tempPath());
    Paths::setExecutableFolder(QString());
}

// An exact match is returned as it is. Otherwise the file's own spelling of a match in any letter
// case is returned, Cyrillic included. No match gives an empty string.
TEST(Paths, FindFileNoCase_ExactFirstThenAnyCase)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("ArgDef.mdb"), "x");
    writeFile(dir.filePath("Датчик.ini"), "x");
    EXPECT_EQ(Paths::findFileNoCase(dir.path(), "ArgDef.mdb"), dir.filePath("ArgDef.mdb"));
    EXPECT_EQ(Paths::findFileNoCase(dir.path(), "ARGDEF.MDB"), dir.filePath("ArgDef.mdb"));
    EXPECT_EQ(Paths::findFileNoCase(dir.path(), QStringLiteral("датчик.INI")), dir.filePath("Датчик.ini"));
    EXPECT_TRUE(Paths::findFileNoCase(dir.path(), "other.mdb").isEmpty());
}

// An existing target keeps its old content. A missing source fails with its name in the error text
// and creates no target.
TEST(Paths, CopyFileNoOverwrite_RefusesExistingTarget)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("a"), "new");
    writeFile(dir.filePath("b"), "old");
    EXPECT_FALSE(Paths::copyFileNoOverwrite(dir.filePath("a"), dir.filePath("b")).ok());
    QFile b(dir.filePath("b"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), QByteArray("old"));

    ASSERT_TRUE(Paths::copyFileNoOverwrite(dir.filePath("a"), dir.filePath("c")).ok());
    QFile c(dir.filePath("c"));
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.readAll(), QByteArray("new"));

    const auto missing = Paths::copyFileNoOverwrite(dir.filePath("none"), dir.filePath("d"));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.errorText().contains("none"));
    EXPECT_FALSE(QFile::exists(dir.filePath("d")));
}

// The file is made read-only and its folder read-and-execute only. clearAttributes, called on the
// file alone, must give the owner write access to both again.
TEST(Paths, ClearAttributes_MakesFileAndFolderWritable)
{
    QTemporaryDir dir;
    const QString sub = dir.filePath("sub");
    ASSERT_TRUE(QDir().mkdir(sub));
    const QString file = sub + "/f";
    writeFile(file, "x");
    ::chmod(QFile::encodeName(file).constData(), 0444);
    ::chmod(QFile::encodeName(sub).constData(), 0555);
    Paths::clearAttributes(file);
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IWUSR);
    ASSERT_EQ(::stat(QFile::encodeName(sub).constData(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IWUSR);
}

// The name part is what follows the last slash or backslash, whichever the path uses, and the
// whole text when there is none.
TEST(Paths, FileNamePart_EitherSeparator)
{
    EXPECT_EQ(Paths::fileNamePart("C:\\dir\\node.eds"), QStringLiteral("node.eds"));
    EXPECT_EQ(Paths::fileNamePart("/a/b/c.ini"), QStringLiteral("c.ini"));
    EXPECT_EQ(Paths::fileNamePart("plain"), QStringLiteral("plain"));
}
