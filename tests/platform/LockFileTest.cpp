// The lock file: fresh, held by another holder, left behind empty or garbled, in a
// folder without write access; released on destruction and never inherited.
#include "platform/LockFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Each test gets its own temporary folder, so the lock path run.tmp starts absent.
class LockFileTest : public testing::Test
{
protected:
    QString lockPath() const { return m_dir.filePath(QStringLiteral("run.tmp")); }
    void writeLockFile(const QByteArray &content) const
    {
        QFile file(lockPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray lockFileContent() const
    {
        QFile file(lockPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

// A holder writes this process id in decimal, followed by a newline.
const qint64 kOwnId = qint64(::getpid());

} // namespace

// Taking the lock writes the id and look reports it. Leaving the scope removes the file, and look
// then reports that nobody holds it.
TEST_F(LockFileTest, Fresh_IsTakenWithTheHoldersIdAndRemovedOnRelease)
{
    {
        const LockFile lock(lockPath());
        ASSERT_TRUE(lock.Locked()) << qPrintable(lock.errorText());
        EXPECT_EQ(lockFileContent(), QByteArray::number(kOwnId) + '\n');
        const LockFile::Holder holder = LockFile::look(lockPath());
        EXPECT_TRUE(holder.held);
        EXPECT_EQ(holder.processId, kOwnId);
    }
    EXPECT_FALSE(QFile::exists(lockPath()));
    EXPECT_FALSE(LockFile::look(lockPath()).held);
}

TEST_F(LockFileTest, HeldByAnother_IsRefusedAndTheHolderUndisturbed)
{
    const LockFile first(lockPath());
    ASSERT_TRUE(first.Locked());
    {
        // flock() locks belong to an open file: a second one conflicts like another process.
        const LockFile second(lockPath());
        EXPECT_FALSE(second.Locked());
        EXPECT_NE(second.errorText().indexOf(QStringLiteral("held by another process")), -1)
            << qPrintable(second.errorText());
    }
    EXPECT_TRUE(QFile::exists(lockPath())) << "the refused one must not remove the holder's file";
    EXPECT_TRUE(LockFile::look(lockPath()).held);
}

// Content that names no live holder does not block: the file is locked again and rewritten with
// this process id.
TEST_F(LockFileTest, LeftBehindEmptyOrGarbled_IsTakenOver)
{
    const struct
    {
        const char *name;
        QByteArray content;
    } rows[] = {
        {"empty", QByteArray()},
        {"garbled", QByteArray("\xff\xfe not a process\n", 18)},
        {"a process that has ended", QByteArray("999999999\n")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        writeLockFile(row.content);
        EXPECT_FALSE(LockFile::look(lockPath()).held) << "nobody holds a file left behind";
        const LockFile lock(lockPath());
        ASSERT_TRUE(lock.Locked()) << qPrintable(lock.errorText());
        EXPECT_EQ(lockFileContent(), QByteArray::number(kOwnId) + '\n');
    }
}

// A separate open description of the file holds the flock. look reports the file as held but
// parses no id, and a new LockFile is refused, so being held follows the flock and not the
// content.
TEST_F(LockFileTest, HeldWithGarbledContent_IsHeldWithoutAnId)
{
    writeLockFile("garbage");
    const int holder = ::open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    const LockFile::Holder look = LockFile::look(lockPath());
    EXPECT_TRUE(look.held);
    EXPECT_FALSE(look.processId.has_value());
    EXPECT_FALSE(LockFile(lockPath()).Locked());
    ::close(holder);
}

// Only the owner's write bit is taken away; root ignores it, hence the skip. The permissions are
// put back afterwards so QTemporaryDir can delete the folder.
TEST_F(LockFileTest, FolderWithoutWriteAccess_IsRefusedWithTheReason)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const LockFile lock(lockPath());
    EXPECT_FALSE(lock.Locked());
    EXPECT_NE(lock.errorText().indexOf(QStringLiteral("cannot create")), -1) << qPrintable(lock.errorText());
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(LockFileTest, ChildPrograms_DoNotInheritTheLock)
{
    const LockFile lock(lockPath());
    ASSERT_TRUE(lock.Locked());
    // A child that inherited the descriptor would keep the lock after the designer died.
    const QString listing = m_dir.filePath(QStringLiteral("fds.txt"));
    // The child lists its own open descriptors. A lock descriptor without close-on-exec would show
    // up as a link to the lock path.
    const QByteArray command = "ls -l /proc/self/fd/ > '" + QFile::encodeName(listing) + "' 2>&1";
    ASSERT_EQ(std::system(command.constData()), 0);
    QFile file(listing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray descriptors = file.readAll();
    EXPECT_FALSE(descriptors.isEmpty());
    EXPECT_EQ(descriptors.indexOf(QFile::encodeName(lockPath())), -1) << descriptors.constData();
}
