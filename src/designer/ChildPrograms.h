#pragma once
// The designer's side of its two child programs: the node editor (the configurator
// on one node file) and the event journals of a controller or a bus unit (the journal
// reader). Each runs to its end while the designer waits minimised; the designer
// ignores how an interactive child ended. A child that cannot be started is told to
// the user in the exception box.

#include "designer/ChildExit.h"
#include "designer/ControllerJournalLauncher.h"
#include "designer/NodeEditorLauncher.h"

struct ChildCommandLine;

class ChildPrograms : public NodeEditorLauncher, public ControllerJournalLauncher
{
public:
    /// Runs the line with the installed ChildRunner; with `minimise` the designer's
    /// windows go to the task bar meanwhile and come back to the front afterwards.
    /// False when the child could not be started; `exit` is then left as it was.
    static bool RunAndWait(const ChildCommandLine &line, ChildExit &exit, bool minimise);

    bool OpenNodeEditor(TAddrNode *node, const QString &portName, int baudRate) override;
    bool OpenControllerJournal(TAddrNode *controller, const QString &portName, bool autoRead,
                               int baudRate) override;
    static bool OpenBusUnitJournal(TAddrNode *controller, TAddrNode *busUnit, bool autoRead, int baudRate,
                                   const QString &portName);
};
