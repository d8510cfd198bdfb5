/*
 * Stands in for statvfs through figures(), whose callback captures this object, so the object must
 * outlive whatever holds the callback.
 */
#include "support/FakeDisk.h"

#include "support/ZipTestTools.h"

#include <algorithm>

DiskFigures FakeDisk::figures()
{
    return [this](int, struct statvfs *figures) { return read(figures); };
}

int FakeDisk::read(struct statvfs *figures)
{
    const quint64 written = ZipTestTools::bytesBelow(m_folder);
    m_largestWritten = std::max(m_largestWritten, written);
    // With 10000 bytes free at start and 3000 written, 7000 are free, which is one 4096-byte
    // block; later looks also subtract takenByOthersLater, and min keeps free from going below
    // zero.
    const quint64 taken = written + (m_looks > 0 ? takenByOthersLater : 0);
    ++m_looks;
    constexpr quint64 kBlock = 4096;
    *figures = {};
    figures->f_bsize = figures->f_frsize = kBlock;
    const quint64 free = m_freeAtStart - std::min(taken, m_freeAtStart);
    figures->f_blocks = reportsBlocks ? m_freeAtStart / kBlock + 1 : 0;
    figures->f_bfree = figures->f_bavail = free / kBlock;
    return 0;
}
