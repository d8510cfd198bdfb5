#include "platform/zip/UnpackBudget.h"

#include <algorithm>

#include <sys/statvfs.h>

namespace {

constexpr quint64 kMiB = quint64(1) << 20;
constexpr quint64 kGiB = quint64(1) << 30;

QString sizeText(quint64 bytes)
{
    if (bytes >= kGiB && bytes % kGiB == 0)
        return QString::number(bytes / kGiB) + QStringLiteral(" ГБ");
    if (bytes >= kMiB)
        return QString::number(bytes / kMiB) + QStringLiteral(" МБ");
    return QString::number(bytes / 1024) + QStringLiteral(" КБ");
}

} // namespace

Result<void> UnpackBudget::admit(int fd, quint64 bytes)
{
    if (bytes > m_limits.maxWrittenBytes - std::min(m_written, m_limits.maxWrittenBytes))
        return Result<void>::failure(QStringLiteral("распакованный архив занял бы больше ")
                                     + sizeText(m_limits.maxWrittenBytes));
    // Asked for every chunk: other programs use the same disk meanwhile. A disk
    // that gives no figures is not refused on a guess.
    struct statvfs disk = {};
    if (m_limits.minFreeBytes > 0 && ::fstatvfs(fd, &disk) == 0) {
        const quint64 available = quint64(disk.f_bavail) * quint64(disk.f_frsize);
        if (available < m_limits.minFreeBytes || available - m_limits.minFreeBytes < bytes)
            return Result<void>::failure(QStringLiteral("на диске осталось бы меньше ")
                                         + sizeText(m_limits.minFreeBytes) + QStringLiteral(" свободного места"));
    }
    m_written += bytes;
    return Result<void>::success();
}

void UnpackBudget::giveBack(quint64 bytes)
{
    m_written -= std::min(bytes, m_written);
}
