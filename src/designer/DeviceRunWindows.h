#pragma once
// What a device run of the designer (a read or write of nodes, the topology read)
// needs of its windows besides its progress: the lines of the progress window's
// log, that window brought up between two configurator runs, the structure
// window's port check and the refresh of every structure window.

#include <QString>

class DeviceRunWindows
{
public:
    virtual ~DeviceRunWindows() = default;

    /// Appends a log line: the time of day, then `text`, which begins with " - ".
    virtual void log(const QString &text) = 0;
    /// The progress window comes to the front and pending events run.
    virtual void front() = 0;
    /// Opens and closes the window's port: false when it cannot be opened.
    virtual bool checkPort() = 0;
    /// Every structure window rebuilds its tree.
    virtual void refreshStructureWindows() = 0;
};
