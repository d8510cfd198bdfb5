#include "designer/NodeCommands.h"

#include "designer/ChildPrograms.h"
#include "designer/ControllerJournalLauncher.h"
#include "designer/DesignerWindows.h"
#include "designer/NodeEditorLauncher.h"
#include "designer/UnreadAddress.h"
#include "model/TNetwork.h"
#include "model/TParentAddrNode.h"

namespace {

const QString kNoDevice = QStringLiteral("Устройство не выбрано");
const QString kWrongType = QStringLiteral("Не возможно выполнить данную операцию для устройств этого типа");
const QString kNotReloaded = QStringLiteral("Не возможно обновить данные элемента");
const QString kControllerClass = QStringLiteral("TController");

bool isController(const TAddrNode *node)
{
    return node && node->ClassName() == kControllerClass;
}

/// The journals of a controller; any other node is refused, and so is a controller
/// whose file gives no address.
CommandOutcome openControllerJournal(TAddrNode *controller, const QString &portName, int baudRate)
{
    if (!isController(controller))
        return {kWrongType, {}};
    if (const QString refusal = UnreadAddress::commandRefusal(*controller); !refusal.isEmpty())
        return {refusal, {}};
    ControllerJournalLauncher::instance()->OpenControllerJournal(controller, portName, true, baudRate);
    return {};
}

} // namespace

NodeCommands::NodeCommands(DesignerWindows &windows) : m_windows(windows)
{
}

CommandOutcome NodeCommands::EditNode(TAddrNode *node, const QString &portName, int baudRate, Refresh refresh,
                                      const std::function<void()> &editorEnded)
{
    // The editor reads, writes and compares at the address it is given: a node whose
    // file gives none is not opened, and its file stays as it is.
    if (node) {
        if (const QString refusal = UnreadAddress::commandRefusal(*node); !refusal.isEmpty())
            return {refusal, {}};
    }
    // A configurator that could not be started has told the user; the node is read
    // again all the same.
    NodeEditorLauncher::instance()->OpenNodeEditor(node, portName, baudRate);
    if (editorEnded)
        editorEnded();
    if (!ReloadNode(node, refresh))
        return {{}, kNotReloaded};
    return {};
}

bool NodeCommands::ReloadNode(TAddrNode *node, Refresh refresh)
{
    if (!node || !node->LoadFromFile())
        return false;
    if (dynamic_cast<TParentAddrNode *>(node))
        m_windows.RefreshNodeCaption(node);
    m_windows.RefreshStructureWindows(false);
    if (refresh == Refresh::StructureAndPlanWindows)
        m_windows.RefreshPlanWindows(false);
    return true;
}

CommandOutcome NodeCommands::OpenJournal(TAddrNode *controller, const std::vector<TAddrNode *> &selected,
                                         const QString &portName, int baudRate)
{
    if (selected.empty())
        return {kNoDevice, {}};
    TAddrNode *first = selected.front();
    if (first->Level() == 2 || first->Level() == 3) {
        // A detector or an I/O unit has no journal of its own.
        if (!first->IsKindOf(QStringLiteral("TBusUnit")))
            return {};
        // The journal reader addresses the bus unit and the controller it is given.
        QString refusal = UnreadAddress::commandRefusal(*first);
        if (refusal.isEmpty() && controller)
            refusal = UnreadAddress::commandRefusal(*controller);
        if (!refusal.isEmpty())
            return {refusal, {}};
        ChildPrograms::OpenBusUnitJournal(controller, first, true, baudRate, portName);
        return {};
    }
    if (!controller)
        return {kNoDevice, {}};
    return openControllerJournal(controller, portName, baudRate);
}

CommandOutcome NodeCommands::OpenControllerJournal(TAddrNode *node, const QString &portName, int baudRate)
{
    return openControllerJournal(node ? GetRootNode(node) : nullptr, portName, baudRate);
}

QString NodeCommands::TopologyReadRefusal(TAddrNode *controller)
{
    if (!controller)
        return kNoDevice;
    auto *parent = dynamic_cast<TParentAddrNode *>(controller);
    if (!isController(controller) || !parent)
        return kWrongType;
    if (parent->Children()->Count() > 0)
        return QStringLiteral("Устройство \"") + controller->Name() +
               QStringLiteral("\" содержит дочерние элементы. Перед выполнением данной операции необходимо "
                              "удалить все дочерние элементы из устройства. С целью предотвращения ошибок "
                              "удаление необходимо выполнить вручную.");
    // The tables are asked at the controller's address.
    return UnreadAddress::commandRefusal(*controller);
}
