#pragma once
// How the configurator's core tells the run about a failure it must not hide: a box
// for the user unless the run is quiet (batch mode), and the program's result code.
// The run-control object supplies both; an empty feedback shows boxes and keeps no code.

#include <QString>

#include <functional>

/// Result codes that the argument database and the formula compiler set.
constexpr int rcDatabaseError = 6;
constexpr int rcArgumentsError = 7;

struct RunFeedback
{
    std::function<bool()> quiet;
    std::function<void(int)> setReturnCode;
    QString caption; ///< caption of the window that shows the box

    /// Shows text as an error box (not when quiet) and sets the result code.
    void fail(const QString &text, int returnCode) const;
};
