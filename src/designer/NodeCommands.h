#pragma once
// The device commands the structure windows and the plan windows give on a node:
// the configurator on it, after which the node is read again from its file; the
// event journals it opens; and whether the topology read may run under a
// controller. The window picks the node, the port and the rate; this decides,
// starts the child program and says what the user is to be told. None of them
// starts for a node whose file gives no address (UnreadAddress).

#include "designer/CommandOutcome.h"

#include <QString>

#include <functional>
#include <vector>

class DesignerWindows;
class TAddrNode;

class NodeCommands
{
public:
    /// The windows that show the node's new values after an edit: the structure
    /// windows always, the plan windows after an edit from a plan.
    enum class Refresh
    {
        StructureWindows,
        StructureAndPlanWindows,
    };

    explicit NodeCommands(DesignerWindows &windows);

    /// Runs the configurator on the node and waits for it; then `editorEnded` (the
    /// window takes the focus back) and the node is read again from its file.
    CommandOutcome EditNode(TAddrNode *node, const QString &portName, int baudRate, Refresh refresh,
                            const std::function<void()> &editorEnded);
    /// Reads the node again after the configurator ran and refreshes the windows;
    /// false, with nothing refreshed, when its file cannot be read.
    bool ReloadNode(TAddrNode *node, Refresh refresh);

    /// The structure window's journal command on its current controller and its
    /// selection: a bus unit opens its own journals, a controller its journals, a
    /// detector or an I/O unit nothing.
    CommandOutcome OpenJournal(TAddrNode *controller, const std::vector<TAddrNode *> &selected,
                               const QString &portName, int baudRate);
    /// The plan window's journal command: the journals of the node's controller.
    CommandOutcome OpenControllerJournal(TAddrNode *node, const QString &portName, int baudRate);

    /// Why the topology read may not run under the controller; empty when it may:
    /// only under an empty controller of the controller class.
    static QString TopologyReadRefusal(TAddrNode *controller);

private:
    DesignerWindows &m_windows;
};
