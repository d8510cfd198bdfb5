#include "designer/DeviceRun.h"

#include "designer/BatchExitReaction.h"
#include "designer/ChildCommandLine.h"
#include "designer/ChildPrograms.h"
#include "model/TAddrNodeContainer.h"
#include "model/TParentAddrNode.h"

DeviceRun::DeviceRun(DeviceRunHost &host, QString portName, int baudRate)
    : m_host(host), m_portName(std::move(portName)), m_baudRate(baudRate)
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
    m_host.setCurrent(QStringLiteral("Подключение к порту ") + m_portName);
    m_host.processEvents();
    if (!m_host.checkPort()) {
        m_host.log(QStringLiteral(" - Порт ") + m_portName +
                   (read ? QStringLiteral(" недоступен. Операция чтения отменена")
                         : QStringLiteral(" недоступен. Операция записи отменена")));
        return false;
    }
    m_host.log(read ? QStringLiteral(" - Начало чтения") : QStringLiteral(" - Начало записи"));

    bool failed = false;
    bool cancelled = false;
    const int count = int(nodes.size());
    for (int i = 0; i < count && !cancelled; ++i) {
        TAddrNode *node = nodes[std::size_t(i)];
        m_host.setCurrent((read ? QStringLiteral("Чтение: ") : QStringLiteral("Запись: ")) + node->Name() +
                          QStringLiteral(" (") + QString::number(i + 1) + QStringLiteral(" из ") +
                          QString::number(count) + u')');
        m_host.front();

        const ChildCommandLine line = ChildCommandLine::batch(
            read ? ChildCommandLine::Batch::Read : ChildCommandLine::Batch::Write, *node, m_portName, m_baudRate);
        ChildExit exit;
        if (!ChildPrograms::RunAndWait(line, exit, false)) {
            m_host.log(BatchExitReaction::of(ChildExit::notStarted(), read, {}).logText);
            m_host.front();
            return false;
        }
        m_host.step();

        const BatchExitReaction reaction = BatchExitReaction::of(exit, read, ChildCommandLine::displayName(*node));
        if (!reaction.logText.isEmpty())
            m_host.log(reaction.logText);
        failed = failed || reaction.failed;
        cancelled = reaction.cancelled;

        if (read && !node->LoadFromFile())
            m_host.log(QStringLiteral(" - Не возможно обновить данные элемента. Узел: ") +
                       ChildCommandLine::displayName(*node));
        m_host.front();
    }

    m_host.setCurrent(read ? QStringLiteral("Чтение завершено") : QStringLiteral("Запись завершена"));
    m_host.finishBar();
    m_host.processEvents();
    if (read)
        m_host.refreshStructureWindows();
    if (!cancelled) {
        if (read)
            m_host.log(failed ? QStringLiteral(" - Чтение завершено с ошибками")
                              : QStringLiteral(" - Чтение успешно завершено"));
        else
            m_host.log(failed ? QStringLiteral(" - Запись завершена с ошибками")
                              : QStringLiteral(" - Запись успешно завершена"));
    }
    return !failed;
}
