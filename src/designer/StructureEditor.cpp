/*
 * Carries out the structure windows' edits on node lists: adding, removing, renaming, zoning,
 * addressing and pasting nodes. The batch edits run inside an EditingRun sized by their item
 * count, step once per item, and then refresh the structure windows with a rebuild flag, set when
 * the edit touches a parent node or, for additions, when the added type changes the tree. Pasting
 * goes through PasteNodes, which checks the target and the hierarchy level, and then ExecutePaste,
 * which checks the count limits through CheckPasteLimits before moving or copying each buffered
 * node.
 */
#include "designer/StructureEditor.h"

#include "designer/AddNodeRules.h"
#include "designer/AddressingPlan.h"
#include "designer/DesignerWindows.h"
#include "designer/EditingRun.h"
#include "designer/NodeName.h"
#include "designer/NodeReferences.h"
#include "designer/RenameTemplate.h"
#include "designer/TNodesBuffer.h"
#include "designer/ZoneAssignment.h"
#include "model/TNetwork.h"
#include "model/TNodeClassTypes.h"
#include "model/TNodesClasses.h"
#include "model/TParentAddrNode.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kParentClass = QStringLiteral("TParentAddrNode");
const QString kLevelMismatch = QStringLiteral("Невозможно совершить вставку из-за несоответствия уровней иерархии");
const QString kLimitsExceeded =
    QStringLiteral("Вставка элементов недопустима, поскольку будут превышены количественные параметры");

bool isParent(const TAddrNode *node)
{
    // A node counts as a parent by its class kind, the one class able to hold children here.
    return node->IsKindOf(kParentClass);
}

QString quotedNames(const QStringList &names)
{
    // Example: names A and B give "A", "B" with each name in double quotes.
    return u'"' + names.join(QStringLiteral("\", \"")) + u'"';
}

} // namespace

StructureEditor::StructureEditor(TNodesClasses &classes, DesignerWindows &windows, Progress *progress,
                                 EventPump *pump)
    : m_classes(classes), m_windows(windows), m_progress(progress), m_pump(pump)
{
}

std::vector<TAddrNode *> StructureEditor::AddNodes(const TNodeTypeData &type, TAddrNodeContainer *target,
                                                   TAddrNode *before, const QString &name,
                                                   const QList<int> &addresses)
{
    std::vector<TAddrNode *> added;
    // A null target adds nothing and refreshes nothing.
    if (!target)
        return added;
    // The rebuild flag is taken from the type before any node is created, so it holds for a
    // partial addition too.
    const bool rebuild = AddNodeRules::changesTree(type);
    try {
        EditingRun run(m_windows, m_progress, m_pump, InnerOperation::AddNodes, int(addresses.size()));
        for (int address : addresses) {
            // Each node is named from the base name and its address, for example "Det" and 7 give
            // "Det 7", cut to the name length.
            const QString nodeName = NodeName::fit(name + u' ' + QString::number(address));
            TAddrNode *node = type.CreateNode(quint8(address), target->Owner(), nodeName, target->GetNodeList());
            // A node that could not be created stops the remaining addresses; the nodes already
            // added stay and are returned.
            if (!node)
                break;
            target->Add(node, before);
            added.push_back(node);
            run.step();
        }
    } catch (...) {
        if (!added.empty())
            m_windows.RefreshStructureWindows(rebuild);
        throw;
    }
    m_windows.RefreshStructureWindows(rebuild);
    return added;
}

void StructureEditor::RemoveNodes(TAddrNodeContainer *container, const std::vector<TAddrNode *> &nodes)
{
    if (!container)
        return;
    EditingRun run(m_windows, m_progress, m_pump, InnerOperation::RemoveNodes, int(nodes.size()));
    std::vector<TAddrNode *> removed;
    bool rebuild = false;
    for (TAddrNode *node : nodes) {
        // Duplicates in the list and nodes the container does not hold are skipped, so no node is
        // deleted twice.
        if (std::find(removed.begin(), removed.end(), node) != removed.end() || !container->extract(node))
            continue;
        // References held elsewhere to this node are dropped before it is freed.
        NodeReferences::forget(node);
        rebuild = rebuild || isParent(node);
        removed.push_back(node);
    }
    // The windows let go of the nodes before the first one is freed.
    m_windows.RefreshStructureWindows(rebuild);
    // The plan windows are refreshed as well, since removed nodes may have been placed on a plan.
    m_windows.RefreshPlanWindows(true);
    for (TAddrNode *node : removed) {
        // Each removed node takes one step, counted before its deletion is attempted.
        run.step();
        try {
            delete node;
        } catch (...) {
            // A file that cannot be deleted stays behind; the node is gone all the same.
        }
    }
}

void StructureEditor::ApplyRenameTemplate(TAddrNode *node, const QString &pattern, qint64 counter)
{
    node->SetName(RenameTemplate::expand(*node, pattern, counter));
}

void StructureEditor::RenameNodes(const std::vector<TAddrNode *> &nodes, const QString &pattern, qint64 first,
                                  qint64 step)
{
    bool rebuild = false;
    {
        EditingRun run(m_windows, m_progress, m_pump, InnerOperation::RenameNodes, int(nodes.size()));
        // Example: first 10 and step 5 give the counters 10, 15 and 20 to three nodes, in list
        // order.
        qint64 counter = first;
        for (TAddrNode *node : nodes) {
            run.step();
            ApplyRenameTemplate(node, pattern, counter);
            rebuild = rebuild || isParent(node);
            // Each node's caption is refreshed as soon as it is renamed; the lists themselves are
            // refreshed once, after the run is closed by its scope.
            m_windows.RefreshNodeCaption(node);
            counter += step;
        }
    }
    m_windows.RefreshStructureWindows(rebuild);
}

void StructureEditor::SetZones(const std::vector<TAddrNode *> &nodes, quint8 zone)
{
    {
        EditingRun run(m_windows, m_progress, m_pump, InnerOperation::AssignZone, int(nodes.size()));
        for (TAddrNode *node : nodes) {
            run.step();
            // Nodes without zones are passed over but still take their step, so the progress
            // reaches its end.
            if (node->HasZone())
                node->SetAllZones(ZoneAssignment::zoneFor(*node, zone));
        }
    }
    m_windows.RefreshStructureWindows(false);
}

void StructureEditor::ChangeAddress(TAddrNode *node, quint8 address)
{
    node->SetAddress(address);
    m_windows.RefreshStructureWindows(false);
}

void StructureEditor::AutoAddressing(const AddressingPlan &plan)
{
    {
        // The progress counts node lists, not nodes: each list addresses all its own nodes in one
        // call.
        EditingRun run(m_windows, m_progress, m_pump, InnerOperation::AddressNodes, int(plan.lists.size()));
        for (TAddrNodeContainer *list : plan.lists) {
            run.step();
            list->AutoAddress();
        }
    }
    m_windows.RefreshStructureWindows(false);
    // Plan windows are refreshed too, without the flag that removal passes.
    m_windows.RefreshPlanWindows(false);
}

bool StructureEditor::CheckPasteLimits(const TNodesBuffer &buffer, const TAddrNodeContainer &target) const
{
    // Every type of every class is checked against the target list, not only the types found in
    // the buffer.
    for (int position = 0; position < TNodesClasses::ClassCount(); ++position) {
        for (const TNodeTypeData *type : *m_classes.GetClassTypes(position)) {
            // Example: MaxObjects 10, 7 of the type in the target and 4 in the buffer leave -1, so
            // the paste is refused.
            const int byType = int(type->MaxObjects) - target.CountOfType(type->TypeNumber, type->ClassName)
                               - buffer.CountOfType(type->TypeNumber, type->ClassName);
            // The class limit is checked the same way, with the counts of all types of the class
            // together.
            const int byClass = int(type->ClassMaxObjects) - target.CountOfClass(type->ClassName)
                                - buffer.CountOfClass(type->ClassName);
            if (std::min(byType, byClass) < 0)
                return false;
        }
    }
    return true;
}

StructureEditor::Outcome StructureEditor::PasteNodes(TAddrNode *target, TAddrNodeContainer *current,
                                                     TAddrNode *before, TNodesBuffer &buffer)
{
    // Nothing to paste gives an outcome with no change and no error text.
    if (buffer.Mode == TNodesBuffer::ModeEmpty || buffer.IsEmpty() || !buffer.SourceContainer)
        return {};
    // Pasting onto a node that cannot hold children is refused, with the node's name in the error
    // text.
    if (target && !isParent(target))
        return {{QStringLiteral("Невозможно совершить вставку в компонент \"") + target->Name()
                     + QStringLiteral("\" из-за несоответствия уровней иерархии"),
                 {}}};
    // A target node receives the nodes among its children; without one they go into the list
    // shown, when there is one.
    TAddrNodeContainer *container = target ? static_cast<TParentAddrNode *>(target)->Children() : current;
    if (!container)
        return {};
    // Nodes can only be pasted into a list at the same hierarchy level as the list they came from.
    if (container->GetOwnerLevel() != buffer.SourceContainer->GetOwnerLevel())
        return {{kLevelMismatch, {}}};
    return ExecutePaste(buffer, container, before);
}

StructureEditor::Outcome StructureEditor::ExecutePaste(TNodesBuffer &buffer, TAddrNodeContainer *target,
                                                       TAddrNode *before)
{
    if (buffer.Mode == TNodesBuffer::ModeEmpty || !target)
        return {};
    const bool move = buffer.Mode == TNodesBuffer::ModeCut;
    // A move inside its own list only reorders: no limit can be passed.
    if (!(move && target == buffer.SourceContainer) && !CheckPasteLimits(buffer, *target))
        return {{kLimitsExceeded, {}}};

    // The nodes are copied into a vector first; the buffer is cleared only after the loop has gone
    // through them all.
    const std::vector<TAddrNode *> nodes(buffer.begin(), buffer.end());
    bool rebuild = false;
    QStringList failed;
    {
        EditingRun run(m_windows, m_progress, m_pump, move ? InnerOperation::MoveNodes : InnerOperation::CopyNodes,
                       int(nodes.size()));
        for (TAddrNode *node : nodes) {
            // A node that fails is remembered by name and the loop goes on with the next one.
            const bool done = move ? MoveNodeTree(node, target, before) : CopyNodeTree(node, target, before);
            if (!done)
                failed.append(node->Name());
            // The rebuild flag counts failed parent nodes too.
            rebuild = rebuild || isParent(node);
            run.step();
        }
        // Only a cut empties the buffer; after a copy the same nodes can be pasted again.
        if (move)
            buffer.Clear();
    }
    m_windows.RefreshStructureWindows(rebuild);
    Outcome outcome;
    // The outcome reports a change even when every node failed, so the caller still updates after
    // the refresh.
    outcome.changed = true;
    if (!failed.isEmpty())
        outcome.error = (move ? QStringLiteral("Не удалось переместить компоненты: ")
                              : QStringLiteral("Не удалось скопировать компоненты: "))
                        + quotedNames(failed);
    return outcome;
}
