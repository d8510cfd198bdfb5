/*
 * Checks each chunk an extraction is about to write against two limits: a fixed bound on the total
 * written, and a reserve of free space on the disk. admit() refuses or counts a chunk. giveBack()
 * undoes counts when an entry is rewritten. freeBytes() and reserveFor() work out the reserve,
 * which is fixed once at the first chunk and then compared with the disk's current free space on
 * every later chunk. sizeText() formats both limits for the refusal message.
 */
#include "platform/zip/UnpackBudget.h"

#include <algorithm>

namespace {

constexpr quint64 kKiB = quint64(1) << 10;
constexpr quint64 kMiB = quint64(1) << 20;
constexpr quint64 kGiB = quint64(1) << 30;

// Only exact multiples of a GiB are shown in GiB, so 1 GiB reads "1", while 1.5 GiB falls through
// and reads as 1536 in MiB units.
QString sizeText(quint64 bytes)
{
    if (bytes >= kGiB && bytes % kGiB == 0)
        return QString::number(bytes / kGiB) + QStringLiteral(" ГБ");
    if (bytes >= kMiB)
        return QString::number(bytes / kMiB) + QStringLiteral(" МБ");
    return QString::number(bytes / kKiB) + QStringLiteral(" КБ");
}

} // namespace

Result<void> UnpackBudget::admit(int fd, quint64 bytes)
{
    // The total is never subtracted from directly, so the check cannot wrap. With a 1 GiB bound, 1
    // GiB − 100 KiB already written and a 256 KiB chunk, the room left is 100 KiB and the chunk is
    // refused.
    if (bytes > m_limits.maxWrittenBytes - std::min(m_written, m_limits.maxWrittenBytes))
        return Result<void>::failure(QStringLiteral("распакованный архив занял бы больше ")
                                     + sizeText(m_limits.maxWrittenBytes));
    if (m_limits.maxReserveBytes > 0) {
        if (!m_reserve) {
            const std::optional<quint64> freeAtStart = freeBytes(fd);
            // A tiny disk can also give 0 here: with 3 KiB free, a quarter is 768 bytes, which
            // rounds down to 0 whole KiB, so no reserve is kept.
            m_reserve = freeAtStart ? reserveFor(*freeAtStart) : 0;
        }
        // Asked for every chunk: other programs use the same disk meanwhile. A disk
        // that gives no figure is not refused on a guess.
        const std::optional<quint64> available = *m_reserve > 0 ? freeBytes(fd) : std::nullopt;
        // Comparing with the reserve first keeps the subtraction from wrapping when the disk has
        // already dropped below it.
        if (available && (*available < *m_reserve || *available - *m_reserve < bytes))
            return Result<void>::failure(QStringLiteral("на диске осталось бы меньше ") + sizeText(*m_reserve)
                                         + QStringLiteral(" свободного места"));
    }
    m_written += bytes;
    return Result<void>::success();
}

void UnpackBudget::giveBack(quint64 bytes)
{
    // Clamped, so giving back more than was counted leaves zero rather than wrapping.
    m_written -= std::min(bytes, m_written);
}

std::optional<quint64> UnpackBudget::freeBytes(int fd) const
{
    struct statvfs disk = {};
    // Zero blocks or a zero fragment size count as "no figure", the same as a failed call.
    if (m_limits.diskFigures(fd, &disk) != 0 || disk.f_blocks == 0 || disk.f_frsize == 0)
        return std::nullopt;
    return quint64(disk.f_bavail) * quint64(disk.f_frsize);
}

// Whole units of what sizeText shows, so that the refusal names the reserve as it is.
quint64 UnpackBudget::reserveFor(quint64 freeAtStart) const
{
    const quint64 quarter = std::min(freeAtStart / 4, m_limits.maxReserveBytes);
    // For example, 3 MiB free gives a quarter of 768 KiB, which is under a MiB, so the reserve is
    // rounded to whole KiB and stays at 768 KiB.
    const quint64 unit = quarter >= kMiB ? kMiB : kKiB;
    return quarter / unit * unit;
}
