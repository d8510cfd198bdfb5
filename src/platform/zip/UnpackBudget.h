#pragma once
// What one extraction may still write. An archive can inflate to a thousand times
// its own size, its entries can share their compressed data, and the sizes it
// declares need not be true; so the bytes actually written are counted, and every
// chunk is admitted before it is written: the target folder never passes the
// bound, and its disk keeps a reserve of free space.

#include "platform/Result.h"

#include <QtGlobal>

struct UnpackLimits
{
    /// A project of 20,000 nodes unpacks to a small part of 1 GiB.
    quint64 maxWrittenBytes = quint64(1) << 30;
    /// 256 MiB stay free, so that the system and the program itself can still write; 0 checks nothing.
    quint64 minFreeBytes = quint64(256) << 20;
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
    UnpackLimits m_limits;
    quint64 m_written = 0;
};
