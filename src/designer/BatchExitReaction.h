#pragma once
// What a batch read or write of one node means to the run, from how the
// configurator ended: the log line (without the time in front), whether the node
// failed and whether the user cancelled the run. The exit codes are the
// configurator's result codes (dictionary/ResultCodes.h), returned because the
// designer passes -usereturncode; each has its row in one table of reactions. Every
// end other than done and cancelled, a crash and an unknown code included, is a
// failure of that node. A child that could not be started fails the run; its line
// names no node. A child ended because the designer is asked to end is a cancel.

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
