#pragma once
// What a batch read or write of one node means to the run, from how the
// configurator ended: the log line (without the time in front), whether the node
// failed and whether the user cancelled the run. Exit codes of the configurator
// started with -usereturncode:
//   0 done, 1 cancelled, 2 data errors, 4 transfer error, 5 replies not decodable,
//   6 argument database unavailable, 7 argument tables, 8 port unavailable.
// Every end other than 0 and 1, a crash included, is a failure of that node. A
// child that could not be started fails the run; its line names no node. A child
// ended because the designer is asked to end is a cancel.

#include "designer/ChildExit.h"

#include <QString>

struct BatchExitReaction
{
    QString logText; ///< empty: nothing to log
    bool failed = false;
    bool cancelled = false;

    /// `read` chooses the read or the write texts; `displayName` is "<name> (<address>)".
    static BatchExitReaction of(const ChildExit &exit, bool read, const QString &displayName);
};
