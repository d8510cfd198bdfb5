/*
 * Resolves program paths, and reads and copies files with POSIX calls. executableFolder and
 * everything built on it, such as workingFolder and fileHereOrBesideProgram, go through one
 * override set by setExecutableFolder. Stored paths may use backslashes and are turned to slashes
 * before use. Lookups fall back to a case-insensitive scan of the folder when the exact name is
 * absent.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Paths {

namespace {

QString &overriddenFolder()
{
    static QString folder;
    return folder;
}

QString withTrailingSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

QString executableFolder()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}

void setExecutableFolder(const QString &folder)
{
    // An empty folder clears the override and brings back the application's own folder.
    overriddenFolder() = folder.isEmpty() ? QString() : withTrailingSlash(folder);
}

QString workingFolder()
{
    return executableFolder() + QStringLiteral("tmpprjct/");
}

QString joinStoredPath(const QString &folder, const QString &stored)
{
    QString relative = stored;
    // Example: folder "/data" and stored "sub\a.ini" give "/data/sub/a.ini". With an empty folder,
    // only the separators change.
    relative.replace(u'\\', u'/');
    if (folder.isEmpty())
        return relative;
    return withTrailingSlash(folder) + relative;
}

QString folderFromCommandLine(const QString &text)
{
    // An existing folder is kept as typed; otherwise its backslashes become slashes. Either way, a
    // trailing slash is added.
    return withTrailingSlash(directoryExists(text) ? text : joinStoredPath(QString(), text));
}

bool isPlainFileName(const QString &name)
{
    // Refuses names that would name the current or parent folder, and names holding either
    // system's separator, ':' or NUL.
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar ch : name)
        if (ch == u'/' || ch == u'\\' || ch == u':' || ch.unicode() == 0)
            return false;
    return true;
}

bool fileExists(const QString &path)
{
    struct stat info;
    // stat follows symbolic links, so a link to a regular file counts; folders and devices do not.
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

QString fileHereOrBesideProgram(const QString &path)
{
    // The path as given, relative to the current folder, wins over the same path beside the
    // program.
    if (fileExists(path))
        return path;
    if (!path.isEmpty() && fileExists(executableFolder() + path))
        return executableFolder() + path;
    return QString();
}

bool directoryExists(const QString &path)
{
    struct stat info;
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QString findFileNoCase(const QString &folder, const QString &name)
{
    QDir dir(folder);
    // The exact name is tried first. Otherwise the entries are sorted by name, so when several
    // differ only in case, the first in name order is returned.
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QString folded = name.toCaseFolded();
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                              QDir::Name);
    for (const QString &entry : entries)
        if (entry.toCaseFolded() == folded)
            return dir.filePath(entry);
    return {};
}

QString fileNoCase(const QString &path)
{
    if (fileExists(path))
        return path;
    const QFileInfo info(path);
    return findFileNoCase(info.path(), info.fileName());
}

Result<std::optional<QByteArray>> readFile(const QString &path)
{
    using R = Result<std::optional<QByteArray>>;
    auto fail = [&](const QString &reason) {
        return R::failure(QStringLiteral("Ошибка чтения файла %1: %2").arg(path, reason));
    };
    auto systemText = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    // Non-blocking, so that a pipe in the file's place cannot hang the program.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file, or a missing folder on the way, is a success without bytes, distinct
        // from a read failure.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::optional<QByteArray>();
        return fail(systemText(errno));
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(systemText(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(info.st_mode) ? systemText(EISDIR) : QStringLiteral("это не обычный файл"));
    }
    QByteArray bytes;
    // The size only sizes the reservation. Reading runs to end of file, so a file that grows or
    // reports size 0 is still read whole.
    bytes.reserve(qsizetype(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return fail(systemText(error));
        }
        if (n == 0)
            break;
        bytes.append(buffer, qsizetype(n));
    }
    ::close(fd);
    return std::optional<QByteArray>(std::move(bytes));
}

Result<void> copyFileNoOverwrite(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Result<void>::failure(QStringLiteral("cannot read: ") + in.errorString(), source);
    const QByteArray targetName = QFile::encodeName(target);
    // O_EXCL makes an existing target a failure rather than overwriting it.
    int fd = ::open(targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return Result<void>::failure(QString::fromLocal8Bit(std::strerror(errno)), target);
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(targetName.constData());
        return Result<void>::failure(QStringLiteral("cannot write"), target);
    }
    char buffer[65536];
    while (!in.atEnd()) {
        qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0 || out.write(buffer, n) != n) {
            // The partial target is removed after QFile closes its descriptor, so a failed copy
            // leaves no file behind.
            out.close();
            ::unlink(targetName.constData());
            return Result<void>::failure(QStringLiteral("copy failed"), target);
        }
    }
    out.close();
    return Result<void>::success();
}

void setHidden(const QString &)
{
}

void clearAttributes(const QString &path)
{
    QFileInfo info(path);
    auto makeWritable = [](const QString &p, bool folder) {
        struct stat st;
        const QByteArray name = QFile::encodeName(p);
        // lstat and the link test keep chmod from following a symbolic link to its target. Owner
        // read and write are added, plus search for a folder.
        if (::lstat(name.constData(), &st) == 0 && !S_ISLNK(st.st_mode))
            ::chmod(name.constData(), st.st_mode | S_IWUSR | S_IRUSR | (folder ? S_IXUSR : 0));
    };
    // The containing folder is made writable too, since removing or renaming an entry needs write
    // access to its folder.
    makeWritable(info.absolutePath(), true);
    makeWritable(path, info.isDir());
}

QString fileNamePart(const QString &path)
{
    // With no separator, both indexes are -1 and the whole path comes back; "a\b/c.ini" gives
    // "c.ini".
    qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

} // namespace Paths
