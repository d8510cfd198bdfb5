#pragma once
// Runs one of our helper programs over input that may be damaged, in a child process
// bounded in time, memory and the size of the files it writes, so that a reader that
// loops or grows without end costs the program a failed step, never a hang.

#include "platform/Result.h"

#include <QString>
#include <QStringList>

struct ProcessLimits
{
    int seconds = 10;                      ///< wall-clock and CPU time
    qint64 memoryBytes = 512LL << 20;      ///< address space
    qint64 fileBytes = 256LL << 20;        ///< largest file it may write
};

/// Runs program with the arguments (no shell), standard input and output on
/// /dev/null, no descriptor of ours inherited, in a process group of its own.
/// Succeeds when it exits with 0 within the limits. A child over its time is killed
/// with everything it started; the failure names the time, the signal that ended
/// it, or the last line the program wrote to its error output.
Result<void> runLimited(const QString &program, const QStringList &arguments, const ProcessLimits &limits = {});
