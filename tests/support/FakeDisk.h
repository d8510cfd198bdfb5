#pragma once
// A disk for tests of the free-space reserve, in place of the one the tests run on,
// whose free space parallel tests change by gigabytes. It reports the free space the
// test gives it, less what lies below the folder an extraction writes into, and,
// from its second look on, less what other programs took meanwhile.

#include "platform/zip/UnpackBudget.h"

#include <QString>

class FakeDisk
{
public:
    FakeDisk(const QString &folder, quint64 freeAtStart) : m_folder(folder), m_freeAtStart(freeAtStart) {}

    /// What other programs write to the disk after the extraction's first look.
    quint64 takenByOthersLater = 0;
    /// False for a file system that reports no blocks (some FUSE and RAM ones): its
    /// figure of free space then means nothing.
    bool reportsBlocks = true;

    /// The disk as the extraction's limits read it; it must outlive them.
    DiskFigures figures();
    /// The most the folder held at any look: all that was written before a refusal.
    quint64 largestWritten() const { return m_largestWritten; }

private:
    int read(struct statvfs *figures);

    QString m_folder;
    quint64 m_freeAtStart;
    quint64 m_largestWritten = 0;
    int m_looks = 0;
};
