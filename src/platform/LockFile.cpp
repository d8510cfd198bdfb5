#include "platform/LockFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A holder that lets go removes the file; a process that opened it just before may
// then lock the removed file. It checks that the path still names what it locked
// and tries again; the number of rounds only guards against a pathological race.
constexpr int kAttempts = 10;

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool sameFile(int descriptor, const QByteArray &path)
{
    struct stat opened = {}, named = {};
    return fstat(descriptor, &opened) == 0 && stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

std::optional<qint64> processIdIn(const QByteArray &content)
{
    bool ok = false;
    const qint64 id = content.trimmed().toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

LockFile::LockFile(const QString &path) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int descriptor = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor < 0) {
            m_error = QStringLiteral("cannot create lock file %1: %2").arg(path, systemText(errno));
            return;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            m_error = error == EWOULDBLOCK ? QStringLiteral("lock file %1 is held by another process").arg(path)
                                           : QStringLiteral("cannot lock %1: %2").arg(path, systemText(error));
            return;
        }
        if (!sameFile(descriptor, name)) {
            ::close(descriptor);
            continue;
        }
        // The id is for people who look; the lock holds without it.
        const QByteArray id = QByteArray::number(qint64(::getpid())) + '\n';
        const bool idWritten =
            ::ftruncate(descriptor, 0) == 0 && ::write(descriptor, id.constData(), size_t(id.size())) == id.size();
        Q_UNUSED(idWritten);
        m_descriptor = descriptor;
        m_error.clear();
        return;
    }
    m_error = QStringLiteral("lock file %1 keeps being replaced").arg(path);
}

LockFile::~LockFile()
{
    if (m_descriptor < 0)
        return;
    // Removed while still held, so nobody can lock the name before it is gone.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_descriptor);
}

LockFile::Holder LockFile::look(const QString &path)
{
    Holder holder;
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return holder;
    // A shared lock that cannot be had means someone holds the exclusive one; one
    // that can is given back at once.
    if (::flock(descriptor, LOCK_SH | LOCK_NB) != 0) {
        holder.held = errno == EWOULDBLOCK;
    } else {
        ::flock(descriptor, LOCK_UN);
    }
    if (holder.held) {
        QByteArray content(32, '\0');
        const ssize_t size = ::read(descriptor, content.data(), size_t(content.size()));
        content.resize(size > 0 ? size : 0);
        holder.processId = processIdIn(content);
    }
    ::close(descriptor);
    return holder;
}
