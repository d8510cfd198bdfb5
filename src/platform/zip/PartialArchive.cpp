#include "platform/zip/PartialArchive.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The archive inside the folder; libzip writes it as "archive.XXXXXX" first.
const QByteArray kArchiveName = "archive";
const QByteArray kSavingMark = ".saving-";
constexpr int kRandomLength = 6; // what mkdtemp and libzip put in place of "XXXXXX"

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isRandomTail(const QByteArray &text)
{
    if (text.size() != kRandomLength)
        return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

/// ".<file name>.saving-" for the file, the name cut so that the folder name stays a
/// valid name however long the file's name is.
QByteArray folderPrefix(const QString &archivePath)
{
    const QByteArray name = QFile::encodeName(QFileInfo(archivePath).fileName());
    const qsizetype room = NAME_MAX - 1 - kSavingMark.size() - kRandomLength;
    return '.' + name.left(room) + kSavingMark;
}

QByteArray folderOf(const QString &archivePath)
{
    return QFile::encodeName(QFileInfo(archivePath).absolutePath());
}

/// Deletes the archive and libzip's work files in the folder, then the folder itself
/// when nothing else is in it.
void removeFolder(int parentFd, const QByteArray &name, int folderFd)
{
    const int copy = ::dup(folderFd);
    if (DIR *dir = copy >= 0 ? ::fdopendir(copy) : nullptr) {
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray entryName(entry->d_name);
            if (entryName == kArchiveName
                || (entryName.startsWith(kArchiveName + '.') && isRandomTail(entryName.mid(kArchiveName.size() + 1))))
                ::unlinkat(folderFd, entry->d_name, 0);
        }
        ::closedir(dir);
    } else if (copy >= 0) {
        ::close(copy);
    }
    ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR);
}

} // namespace

PartialArchive::PartialArchive(const QString &archivePath) : m_target(archivePath)
{
    QByteArray folder = folderOf(archivePath) + '/' + folderPrefix(archivePath) + QByteArray(kRandomLength, 'X');
    if (!::mkdtemp(folder.data())) {
        m_openError = QFileInfo(archivePath).absolutePath() + QStringLiteral(": ") + systemText(errno);
        return;
    }
    m_folder = folder;
    m_folderFd = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_folderFd < 0) {
        m_openError = QFile::decodeName(m_folder) + QStringLiteral(": ") + systemText(errno);
        ::rmdir(m_folder.constData());
        return;
    }
    // Held until the destructor; a file system without locks leaves the folder unlocked.
    ::flock(m_folderFd, LOCK_EX | LOCK_NB);
}

PartialArchive::~PartialArchive()
{
    if (m_folderFd < 0)
        return;
    removeFolder(AT_FDCWD, m_folder, m_folderFd);
    ::close(m_folderFd);
}

QString PartialArchive::workPath() const
{
    return QFile::decodeName(m_folder + '/' + kArchiveName);
}

Result<void> PartialArchive::commit()
{
    const QByteArray written = m_folder + '/' + kArchiveName;
    const QByteArray target = QFile::encodeName(m_target);
    struct stat existing;
    if (::stat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::chmod(written.constData(), existing.st_mode & 07777);
    if (::rename(written.constData(), target.constData()) != 0)
        return Result<void>::failure(systemText(errno), m_target);
    return Result<void>::success();
}

void PartialArchive::removeStale(const QString &archivePath)
{
    const QByteArray prefix = folderPrefix(archivePath);
    DIR *dir = ::opendir(folderOf(archivePath).constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix) || !isRandomTail(name.mid(prefix.size())))
            continue;
        const int folderFd = ::openat(dirFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folderFd < 0)
            continue;
        // A folder locked by another writer is in use; without locks every one counts as left over.
        if (::flock(folderFd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
            removeFolder(dirFd, name, folderFd);
        ::close(folderFd);
    }
    ::closedir(dir);
}
