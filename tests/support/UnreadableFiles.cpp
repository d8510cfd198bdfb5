/*
 * Makes chosen files unreadable for the running process. As root the mode alone does not refuse
 * access, so the file-system identity is switched to kNobody for the object's life. m_active
 * records whether a probe file with mode 0 is then actually refused.
 */
#include "support/UnreadableFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr unsigned kNobody = 65534;

} // namespace

UnreadableFiles::UnreadableFiles()
{
    if (::geteuid() == 0) {
        // setfsuid returns the previous identity whether or not the change took.
        m_previousGroup = unsigned(::setfsgid(kNobody));
        m_previousUser = unsigned(::setfsuid(kNobody));
        m_changed = true;
    }
    m_active = refusesUnreadableFile();
}

UnreadableFiles::~UnreadableFiles()
{
    if (m_changed) {
        ::setfsuid(m_previousUser);
        ::setfsgid(m_previousGroup);
    }
}

bool UnreadableFiles::refusesUnreadableFile()
{
    QByteArray probe = QFile::encodeName(QDir::tempPath()) + "/unreadable-probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return false;
    ::close(fd);
    ::chmod(probe.constData(), 0);
    const int reopened = ::open(probe.constData(), O_RDONLY | O_CLOEXEC);
    if (reopened >= 0)
        ::close(reopened);
    ::unlink(probe.constData());
    // A refused open means permissions are enforced for the current identity.
    return reopened < 0;
}

void UnreadableFiles::makeUnreadable(const QString &file, const QString &root)
{
    ::chmod(QFile::encodeName(file).constData(), 0);
    const QString top = QDir::cleanPath(root);
    for (QString folder = QFileInfo(file).absolutePath();; folder = QFileInfo(folder).absolutePath()) {
        ::chmod(QFile::encodeName(folder).constData(), 0777);
        if (folder == top || folder.size() <= top.size())
            break;
    }
}
