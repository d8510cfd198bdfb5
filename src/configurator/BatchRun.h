#pragma once
// The configurator's batch run, as the designer starts it for one node and reads its
// exit code:
//   Tunexa -read|-write -usereturncode -argsbase <database> -open <node file>
//          -node N -bus B -ctrlr C -port <port> -baudrate <rate>
// It opens the argument database and loads the node file; then, from its start-up
// timer once the event loop turns, it reads the device into the file and saves it, or
// writes the file to the device. The result stays in the run control, which makes it
// the exit code. No main window and no box: the operation's progress goes to the
// progress window where a display is there, otherwise nowhere (UnseenProgress).

#include "configurator/DeviceSession.h"
#include "configurator/OperationHost.h"

#include <QObject>
#include <QTimer>

class OperationStages;
class Progress;

namespace tunexa {

struct CommandLine;
class TProcessCtrl;

class BatchRun : public QObject, private OperationHost
{
    Q_OBJECT

public:
    BatchRun(TProcessCtrl &process, Progress &progress, OperationStages &stages, QObject *parent = nullptr);
    ~BatchRun() override;

    /// The start-up: the command line, the port, the argument database, the node file.
    /// False when the run ends at once with its code set: 6 the argument database is
    /// missing or cannot be connected, 4 an address is no number (never a device it
    /// was not given), 2 the node file is missing or cannot be read. Otherwise the
    /// start-up timer (30 ms) runs the operation once the event loop turns.
    bool Start(const CommandLine &commandLine);

    /// -read: reads every object of the device and, when that succeeds, saves the file;
    /// -write: writes the file to the device. The code is the operation's, or 6 when
    /// the argument database failed, 4 when the file cannot be written back or any
    /// exception ends the operation.
    void Run();

    DeviceSession &Session() { return m_session; }

    /// Fires once, 30 ms after the start: the event loop runs, so the progress window
    /// and its Cancel work during the operation.
    QTimer tmrStartUp;

signals:
    /// The operation is over: the program ends with its code.
    void finished();

private:
    // OperationHost: no editor holds a pending edit, and nobody sees the tree or the log.
    void commitPending() override {}
    bool validateElement(TElement &element) override;
    bool checkAll() override;
    void showMessages() override {}
    void repaintTree() override {}
    void setElementState(const TElement &element, NodeState state) override;

    /// The port -port names, as the window's port menu finds it (letter case aside),
    /// or as given: a batch run never falls back to another port. Without -port the
    /// first port listed. The rate -baudrate names when the menu offers it, else 115200.
    void choosePort(const CommandLine &line);
    void tmrStartUpTimer();

    TProcessCtrl &m_process;
    Progress &m_progress;
    OperationStages &m_stages;
    DeviceSession m_session;
};

} // namespace tunexa
