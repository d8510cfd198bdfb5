#pragma once
// What one extraction may still write. An archive can inflate to a thousand times
// its own size, its entries can share their compressed data, and the sizes it
// declares need not be true; so the bytes actually written are counted, and every
// chunk is admitted before it is written: the target folder never passes the
// bound, and its disk keeps a reserve of free space.
//
// The reserve is a quarter of what the disk had free when the extraction began
// (read at its first chunk), at most 256 MiB, rounded down to whole MiB (whole KiB
// below one MiB) so that the refusal names it exactly: 60 MiB free keep 15 MiB,
// 200 MB free keep 47 MiB, 2 GiB and more keep 256 MiB. A project that fits with
// room to spare opens on a small or nearly full disk, and an archive that would
// fill it stops with a quarter of the free space still there. Every chunk is
// checked against the disk's present free space: other programs write meanwhile.
// A disk that reports no blocks (some FUSE and RAM file systems) gives no figure
// of free space: it keeps no reserve, and the bound alone holds.

#include "platform/Result.h"

#include <QtGlobal>

#include <functional>
#include <optional>

#include <sys/statvfs.h>

/// Reads the figures of the disk holding the open file `fd` as fstatvfs(2) does:
/// 0, or -1 when it cannot. Tests put a disk of their own in its place.
using DiskFigures = std::function<int(int fd, struct statvfs *figures)>;

struct UnpackLimits
{
    /// A project of 20,000 nodes unpacks to a small part of 1 GiB.
    quint64 maxWrittenBytes = quint64(1) << 30;
    /// The largest reserve of free space, so that the system and the program itself
    /// can still write; 0 keeps none.
    quint64 maxReserveBytes = quint64(256) << 20;
    DiskFigures diskFigures = ::fstatvfs;
};

class UnpackBudget
{
public:
    explicit UnpackBudget(const UnpackLimits &limits) : m_limits(limits) {}

    /// Admits `bytes` more to the file open as `fd`, or refuses them with the reason
    /// the user reads: the total would pass the bound, or the file's disk would keep
    /// less than the reserve free. Admitted bytes count as written.
    Result<void> admit(int fd, quint64 bytes);
    /// An entry written again from its start gives back what it had written.
    void giveBack(quint64 bytes);
    quint64 written() const { return m_written; }

private:
    /// Free bytes on the disk of `fd`; nothing when the disk gives no figure.
    std::optional<quint64> freeBytes(int fd) const;
    quint64 reserveFor(quint64 freeAtStart) const;

    UnpackLimits m_limits;
    quint64 m_written = 0;
    /// Fixed at the first chunk; 0 keeps none (the disk gave no figure then).
    std::optional<quint64> m_reserve;
};
