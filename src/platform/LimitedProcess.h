#pragma once
// Runs one of our helper programs over input that may be damaged, in a child process
// bounded in time, memory and the size of the files it writes, so that a reader that
// loops or grows without end costs the program a failed step, never a hang.

#include "platform/Result.h"

#include <QString>
#include <QStringList>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer reserves terabytes of address space for its shadow memory when a
// program starts: a sanitized helper runs bounded in time and file size only.
inline constexpr qint64 kHelperAddressSpace = 0;
#else
inline constexpr qint64 kHelperAddressSpace = 512LL << 20;
#endif

struct ProcessLimits
{
    int seconds = 10;                           ///< wall-clock and CPU time
    qint64 memoryBytes = kHelperAddressSpace;   ///< address space; 0: unbounded
    qint64 fileBytes = 256LL << 20;             ///< largest file it may write
};

/// Runs program with the arguments (no shell), standard input and output on
/// /dev/null, no descriptor of ours inherited, in a process group of its own.
/// Succeeds when it exits with 0 within the limits. A child over its time is killed
/// with everything it started; the failure names the time, the signal that ended
/// it, or the last line the program wrote to its error output.
Result<void> runLimited(const QString &program, const QStringList &arguments, const ProcessLimits &limits = {});
