/*
 * Drives a read or write over a list of nodes, one batch configurator run per node, reporting
 * through Progress and DeviceRunWindows. run checks the port once, then refuses, runs or logs each
 * node in turn. Each exit is folded into a failed flag and a cancelled flag, and the cancelled
 * flag stops the loop. The run ends with a final stage, a structure refresh after reads, and a
 * summary line.
 */
#include "designer/DeviceRun.h"

#include "designer/BatchExitReaction.h"
#include "designer/ChildCommandLine.h"
#include "designer/ChildPrograms.h"
#include "designer/DeviceRunWindows.h"
#include "designer/UnreadAddress.h"
#include "model/TAddrNodeContainer.h"
#include "model/TParentAddrNode.h"
#include "platform/Progress.h"

DeviceRun::DeviceRun(Progress &progress, DeviceRunWindows &windows, QString portName, int baudRate)
    : m_progress(progress), m_windows(windows), m_portName(std::move(portName)), m_baudRate(baudRate)
{
}

bool DeviceRun::ReadNodes(const std::vector<TAddrNode *> &nodes)
{
    return run(nodes, true);
}

bool DeviceRun::WriteNodes(const std::vector<TAddrNode *> &nodes)
{
    return run(nodes, false);
}

std::vector<TAddrNode *> DeviceRun::systemNodes(TAddrNode *controller)
{
    std::vector<TAddrNode *> nodes;
    auto *parent = dynamic_cast<TParentAddrNode *>(controller);
    if (!controller)
        return nodes;
    nodes.push_back(controller);
    if (!parent)
        return nodes;
    // Only two levels below the controller are walked. For a controller C with children B (holding
    // U1 and U2) and S, the list is C, B, U1, U2, S; children of U1 would not appear.
    for (int i = 0; i < parent->Children()->Count(); ++i) {
        TAddrNode *child = parent->Children()->Items(i);
        nodes.push_back(child);
        if (auto *busUnit = dynamic_cast<TParentAddrNode *>(child))
            for (int j = 0; j < busUnit->Children()->Count(); ++j)
                nodes.push_back(busUnit->Children()->Items(j));
    }
    return nodes;
}

bool DeviceRun::run(const std::vector<TAddrNode *> &nodes, bool read)
{
    const int count = int(nodes.size());
    // The bar counts one step per node, and every later stage keeps the same maximum.
    m_progress.begin(QStringLiteral("Подключение к порту ") + m_portName, count);
    m_windows.front();
    if (!m_windows.checkPort()) {
        m_windows.log(QStringLiteral(" - Порт ") + m_portName +
                      (read ? QStringLiteral(" недоступен. Операция чтения отменена")
                            : QStringLiteral(" недоступен. Операция записи отменена")));
        return false;
    }
    m_windows.log(read ? QStringLiteral(" - Начало чтения") : QStringLiteral(" - Начало записи"));

    bool failed = false;
    bool cancelled = false;
    for (int i = 0; i < count && !cancelled; ++i) {
        TAddrNode *node = nodes[std::size_t(i)];
        // For the third of five nodes, the stage is the node's name followed by "(3 из 5)".
        m_progress.begin((read ? QStringLiteral("Чтение: ") : QStringLiteral("Запись: ")) + node->Name() +
                             QStringLiteral(" (") + QString::number(i + 1) + QStringLiteral(" из ") +
                             QString::number(count) + u')',
                         count);
        m_windows.front();

        // Refused before the configurator starts: the node's 8-bit field would
        // address another device on the line.
        if (const QString refusal = UnreadAddress::runRefusal(*node); !refusal.isEmpty()) {
            // The refused node still takes its step so the bar reaches count, and the run goes on
            // with the next node.
            m_progress.step();
            m_windows.log(refusal);
            failed = true;
            m_windows.front();
            continue;
        }

        const ChildCommandLine line = ChildCommandLine::batch(
            read ? ChildCommandLine::Batch::Read : ChildCommandLine::Batch::Write, *node, m_portName, m_baudRate);
        ChildExit exit;
        // A child that cannot start ends the whole run at once, returning false without the
        // closing stage, refresh or summary.
        if (!ChildPrograms::RunAndWait(line, exit, false)) {
            m_windows.log(BatchExitReaction::of(ChildExit::notStarted(), read, {}).logText);
            m_windows.front();
            return false;
        }
        m_progress.step();

        const BatchExitReaction reaction = BatchExitReaction::of(exit, read, ChildCommandLine::displayName(*node));
        if (!reaction.logText.isEmpty())
            m_windows.log(reaction.logText);
        // failed only accumulates, while cancelled is taken from this node alone and stops the
        // loop before the next node.
        failed = failed || reaction.failed;
        cancelled = reaction.cancelled;

        // The node is reloaded after every read run, whatever its exit.
        if (read && !node->LoadFromFile())
            m_windows.log(QStringLiteral(" - Не возможно обновить данные элемента. Узел: ") +
                          ChildCommandLine::displayName(*node));
        m_windows.front();
    }

    m_progress.begin(read ? QStringLiteral("Чтение завершено") : QStringLiteral("Запись завершена"), count);
    m_progress.end();
    m_windows.front();
    if (read)
        m_windows.refreshStructureWindows();
    // A cancelled run logs no summary; it still returns true unless some earlier node failed.
    if (!cancelled) {
        if (read)
            m_windows.log(failed ? QStringLiteral(" - Чтение завершено с ошибками")
                                 : QStringLiteral(" - Чтение успешно завершено"));
        else
            m_windows.log(failed ? QStringLiteral(" - Запись завершена с ошибками")
                                 : QStringLiteral(" - Запись успешно завершена"));
    }
    return !failed;
}
