#pragma once
// Opens the event journals of a controller in the journal reader and waits until
// it ends. The plan window asks for it by this interface only. Unless another is
// installed, the launcher is ChildPrograms, which starts QX.exe beside the designer.

#include <QString>

#include <memory>

class TAddrNode;

class ControllerJournalLauncher
{
public:
    virtual ~ControllerJournalLauncher() = default;

    /// Runs the journal reader for the controller on that port and rate, reading at
    /// once when `autoRead`; false when it could not be started (the launcher has
    /// then told the user).
    virtual bool OpenControllerJournal(TAddrNode *controller, const QString &portName, bool autoRead,
                                       int baudRate) = 0;

    /// The installed launcher, else ChildPrograms.
    static ControllerJournalLauncher *instance();
    /// Installs a launcher; the previous one is returned.
    static std::unique_ptr<ControllerJournalLauncher> install(std::unique_ptr<ControllerJournalLauncher> launcher);
};
