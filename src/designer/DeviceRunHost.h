#pragma once
// What a device run of the designer (a read or write of nodes, the topology read)
// needs of its windows: the progress window's current step, log and bar, the
// structure window's port check, and the refresh of every structure window.

#include <QString>

class DeviceRunHost
{
public:
    virtual ~DeviceRunHost() = default;

    /// The text under the log that says what runs now.
    virtual void setCurrent(const QString &text) = 0;
    /// Appends a log line: the time of day, then `text`, which begins with " - ".
    virtual void log(const QString &text) = 0;
    /// The number of steps the bar counts.
    virtual void setMaximum(int maximum) = 0;
    /// One step done: the bar moves on.
    virtual void step() = 0;
    /// The progress window comes to the front and pending events run.
    virtual void front() = 0;
    virtual void processEvents() = 0;
    /// The bar at its end, "100%".
    virtual void finishBar() = 0;
    /// Opens and closes the window's port: false when it cannot be opened.
    virtual bool checkPort() = 0;
    /// Every structure window rebuilds its tree.
    virtual void refreshStructureWindows() = 0;
};
