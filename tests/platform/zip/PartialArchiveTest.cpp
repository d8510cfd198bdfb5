#include "platform/zip/PartialArchive.h"

#include "support/ZipTestTools.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ZipTestTools;

namespace {

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Two designers may save the same file; one must not take the other's work away.
TEST(PartialArchive, ALiveWritersFolder_IsNotStale)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("Склад.prj");
    writeFile(target, "previous");
    {
        PartialArchive partial(target);
        ASSERT_TRUE(partial.isOpen()) << partial.openError().toStdString();
        writeFile(partial.workPath(), "new archive");
        const QString folder = QFileInfo(partial.workPath()).fileName();

        PartialArchive::removeStale(target);

        EXPECT_TRUE(QFileInfo::exists(partial.workPath()));
        ASSERT_TRUE(partial.commit().ok());
        EXPECT_EQ(readFile(target), QByteArray("new archive"));
    }
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"Склад.prj"});
}

// A name as long as a file name may be still gets a folder beside it.
TEST(PartialArchive, LongestFileName_StillGetsItsFolder)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QString(255, u'a'));
    PartialArchive partial(target);
    ASSERT_TRUE(partial.isOpen()) << partial.openError().toStdString();
    writeFile(partial.workPath(), "archive");
    ASSERT_TRUE(partial.commit().ok());
    EXPECT_EQ(readFile(target), QByteArray("archive"));
}
