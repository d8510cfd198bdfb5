// Two designers never share a current directory nor an executable folder.
#include "designer/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class InstanceLockTest : public testing::Test
{
protected:
    // Creates the named folder under the temporary root if needed and returns its path, so the
    // same name always gives the same folder.
    QString folder(const char *name)
    {
        const QString path = m_root.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        return path;
    }
    // Removed, with everything in it, when the fixture ends.
    QTemporaryDir m_root;
};

} // namespace

TEST_F(InstanceLockTest, SecondDesigner_IsRefusedFromTheSameDirectoryOrTheSameProgramFolder)
{
    // locked says whether a second designer gets the lock while the first holds work and bin. It
    // succeeds only when both its current directory and its program folder differ.
    const struct
    {
        const char *name;
        const char *currentDirectory;
        const char *executableFolder;
        bool locked;
    } rows[] = {
        {"same directory, same program", "work", "bin", false},
        {"other directory, same program", "elsewhere", "bin", false},
        {"same directory, other program", "work", "bin2", false},
        {"other directory, other program", "elsewhere", "bin2", true},
    };
    // Held for the whole loop. Each second lock is released at the end of its iteration, so the
    // rows do not affect each other.
    const InstanceLock first(folder("work"), folder("bin"));
    ASSERT_TRUE(first.Locked()) << qPrintable(first.errorText());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const InstanceLock second(folder(row.currentDirectory), folder(row.executableFolder));
        EXPECT_EQ(second.Locked(), row.locked);
        // An error text exists exactly when the lock is refused.
        EXPECT_EQ(second.errorText().isEmpty(), row.locked);
    }
    // The held lock shows as run.tmp in the current directory and as tmpprjct.lock in the program
    // folder.
    EXPECT_TRUE(QFile::exists(folder("work") + QStringLiteral("/run.tmp")));
    EXPECT_TRUE(QFile::exists(folder("bin") + QStringLiteral("/tmpprjct.lock")));
}

TEST_F(InstanceLockTest, Released_LeavesNoFileAndLetsTheNextDesignerIn)
{
    {
        // One folder serves as both, so both files sit in it.
        const InstanceLock first(folder("work"), folder("work"));
        ASSERT_TRUE(first.Locked()) << "the program started from its own folder";
    }
    EXPECT_FALSE(QFile::exists(folder("work") + QStringLiteral("/run.tmp")));
    EXPECT_FALSE(QFile::exists(folder("work") + QStringLiteral("/tmpprjct.lock")));
    // The temporary lock is made and released within this expression.
    EXPECT_TRUE(InstanceLock(folder("work"), folder("bin")).Locked());
}

TEST_F(InstanceLockTest, RefusedProgramFolder_GivesBackTheDirectoryLock)
{
    const InstanceLock first(folder("work"), folder("bin"));
    ASSERT_TRUE(first.Locked());
    EXPECT_FALSE(InstanceLock(folder("elsewhere"), folder("bin")).Locked());
    // The refused lock leaves no run.tmp in its directory, and that directory can then be locked
    // again with another program folder.
    EXPECT_FALSE(QFile::exists(folder("elsewhere") + QStringLiteral("/run.tmp")));
    EXPECT_TRUE(InstanceLock(folder("elsewhere"), folder("bin2")).Locked());
}
