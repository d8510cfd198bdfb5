#pragma once
// Reads or writes the parameters of nodes, one configurator run in batch mode per
// node, and logs each outcome. After a read each node is reloaded from its file,
// which the configurator has written. A cancel in the configurator ends the run
// after that node; every other failure is logged and the run goes on, also a node
// whose file gives no address, which no configurator is started for. One bar
// counts the whole run, a step a node; each stage is the line the user reads
// under the log: the port, the node that runs now, the end.

#include <QString>

#include <vector>

class DeviceRunWindows;
class Progress;
class TAddrNode;

class DeviceRun
{
public:
    DeviceRun(Progress &progress, DeviceRunWindows &windows, QString portName, int baudRate);

    /// True when no node failed (a cancel is no failure).
    bool ReadNodes(const std::vector<TAddrNode *> &nodes);
    bool WriteNodes(const std::vector<TAddrNode *> &nodes);

    /// The nodes of a system command: the controller, then each of its children,
    /// each followed at once by its own children.
    static std::vector<TAddrNode *> systemNodes(TAddrNode *controller);

private:
    bool run(const std::vector<TAddrNode *> &nodes, bool read);

    Progress &m_progress;
    DeviceRunWindows &m_windows;
    QString m_portName;
    int m_baudRate;
};
