/*
 * Reaches files and folders below a root that is held open as a descriptor. Each path part is
 * opened with openat relative to the previous folder, with O_NOFOLLOW, so a link or a file
 * standing in the path stops the walk. The folder last used for a file stays open and is reused
 * while the following files lie in the same folder. Failures come back as Result values carrying
 * the system's error text together with the part or relative path that failed.
 */
#include "platform/zip/ConfinedFolder.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString failureText(int error)
{
    // ELOOP (a link refused by O_NOFOLLOW) and ENOTDIR (a file where a folder should be) get one
    // shared message.
    if (error == ELOOP || error == ENOTDIR)
        return QStringLiteral("путь ведёт через ссылку или файл");
    return systemText(error);
}

} // namespace

ConfinedFolder::ConfinedFolder(const QString &root)
{
    // On failure m_rootFd stays -1, so isOpen is false and makeFolder, createFile and openFile
    // return m_openError.
    m_rootFd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_rootFd < 0)
        m_openError = root + QStringLiteral(": ") + systemText(errno);
}

ConfinedFolder::~ConfinedFolder()
{
    if (m_cachedFd >= 0)
        ::close(m_cachedFd);
    if (m_rootFd >= 0)
        ::close(m_rootFd);
}

// Returns a new descriptor of the folder made of `parts` below the root; the caller closes it.
Result<int> ConfinedFolder::openFolder(const QStringList &parts, MissingFolders missing)
{
    // The walk starts from a duplicate, so closing each step's descriptor never closes the root.
    int fd = ::dup(m_rootFd);
    if (fd < 0)
        return Result<int>::failure(systemText(errno));
    for (const QString &part : parts) {
        const QByteArray name = QFile::encodeName(part);
        int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && missing == MissingFolders::Make) {
            // EEXIST means the folder appeared after openat failed; the second openat still
            // refuses a link standing there.
            if (::mkdirat(fd, name.constData(), 0755) != 0 && errno != EEXIST) {
                const int error = errno;
                ::close(fd);
                return Result<int>::failure(failureText(error), part);
            }
            next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        // errno is saved because close may change it.
        const int error = errno;
        ::close(fd);
        if (next < 0)
            return Result<int>::failure(failureText(error), part);
        // The previous folder is always closed, so at most two descriptors are open at once.
        // "System_1/sub" opens System_1, then sub, and returns sub's descriptor.
        fd = next;
    }
    return fd;
}

Result<void> ConfinedFolder::makeFolder(const QString &relative)
{
    if (!isOpen())
        return Result<void>::failure(m_openError);
    Result<int> fd = openFolder(relative.split(u'/'), MissingFolders::Make);
    if (!fd)
        return Result<void>::failure(fd.error().message, relative);
    ::close(*fd);
    return Result<void>::success();
}

Result<int> ConfinedFolder::cachedFolderOf(const QString &relative, QString &fileName, MissingFolders missing)
{
    QStringList parts = relative.split(u'/');
    // "Plans/a.txt" splits into folder "Plans" and name "a.txt"; a name without a slash gives
    // folder "", and the root's duplicate is cached.
    fileName = parts.takeLast();
    const QString folder = parts.join(u'/');
    if (m_cachedFd < 0 || folder != m_cachedFolder) {
        Result<int> fd = openFolder(parts, missing);
        if (!fd)
            return Result<int>::failure(fd.error().message, relative);
        if (m_cachedFd >= 0)
            ::close(m_cachedFd);
        // The cache owns this descriptor: callers borrow it and must not close it. The next folder
        // or the destructor closes it.
        m_cachedFd = *fd;
        m_cachedFolder = folder;
    }
    return m_cachedFd;
}

Result<int> ConfinedFolder::createFile(const QString &relative)
{
    if (!isOpen())
        return Result<int>::failure(m_openError);
    QString fileName;
    Result<int> folder = cachedFolderOf(relative, fileName, MissingFolders::Make);
    if (!folder)
        return folder;
    // A file already there is replaced, not written through: it may be a hard link.
    const QByteArray name = QFile::encodeName(fileName);
    // Unlinking first lets O_EXCL guarantee a new file; a file or link that appears in between
    // makes the open fail.
    if (::unlinkat(*folder, name.constData(), 0) != 0 && errno != ENOENT)
        return Result<int>::failure(failureText(errno), relative);
    const int fd = ::openat(*folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return Result<int>::failure(failureText(errno), relative);
    return fd;
}

void ConfinedFolder::removeFile(const QString &relative)
{
    QStringList parts = relative.split(u'/');
    const QString fileName = parts.takeLast();
    // The folder is opened afresh, outside the cache, and any failure is ignored.
    Result<int> fd = openFolder(parts, MissingFolders::Fail);
    if (!fd)
        return;
    ::unlinkat(*fd, QFile::encodeName(fileName).constData(), 0);
    ::close(*fd);
}

Result<int> ConfinedFolder::openFile(const QString &relative)
{
    if (!isOpen())
        return Result<int>::failure(m_openError);
    QString fileName;
    Result<int> folder = cachedFolderOf(relative, fileName, MissingFolders::Fail);
    if (!folder)
        return folder;
    // O_NOFOLLOW also refuses a link as the last part.
    const int fd = ::openat(*folder, QFile::encodeName(fileName).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return Result<int>::failure(failureText(errno), relative);
    return fd;
}
