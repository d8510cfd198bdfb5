/*
 * Derives which structure-window commands are enabled from a summary of the selection: every
 * command starts on and the rules switch off what the selection does not allow. actedNode picks
 * the node a single-node command acts on.
 */
#include "designer/StructureCommandState.h"

#include <algorithm>

StructureCommandState StructureCommandState::forSelection(const Selection &selection)
{
    const int n = selection.count;
    const bool any = n >= 1;
    const bool one = n == 1;
    // The controller-wide commands need a device list, or exactly one node picked.
    const bool systemWide = any ? (one || selection.listsDevices) : selection.listsDevices;

    StructureCommandState state;
    // SelectAll and FormulaReport are never set here, so they stay on as the constructor left
    // them.
    state.set(StructureCommand::RenameNode, any);
    state.set(StructureCommand::RemoveNode, any && selection.namesNode);
    state.set(StructureCommand::OpenEditor, one);
    state.set(StructureCommand::ChangeAddress, one);
    state.set(StructureCommand::ReadSelected, any);
    state.set(StructureCommand::WriteSelected, any);
    for (StructureCommand command : {StructureCommand::ReadSystem, StructureCommand::WriteSystem,
                                     StructureCommand::Report, StructureCommand::Log,
                                     StructureCommand::ReadSimpleTopology})
        state.set(command, systemWide);
    state.set(StructureCommand::Addressing, selection.listsDevices);
    state.set(StructureCommand::Group, any);
    state.set(StructureCommand::Cut, any);
    state.set(StructureCommand::Copy, any);
    // Paste needs a filled clipboard and at most one selected item, the place to paste into.
    state.set(StructureCommand::Paste, selection.clipboardFilled && (!any || one));
    return state;
}

StructureCommandState StructureCommandState::forContextMenu(int selectedCount, bool clipboardFilled)
{
    StructureCommandState state;
    // Only these eight commands are set; the rest stay on, whatever the selection.
    state.set(StructureCommand::OpenEditor, selectedCount == 1);
    state.set(StructureCommand::ChangeAddress, selectedCount == 1);
    for (StructureCommand command : {StructureCommand::RenameNode, StructureCommand::RemoveNode,
                                     StructureCommand::Group, StructureCommand::Cut, StructureCommand::Copy})
        state.set(command, selectedCount >= 1);
    state.set(StructureCommand::Paste, clipboardFilled);
    return state;
}

TAddrNode *StructureCommandState::actedNode(TAddrNode *focused, const std::vector<TAddrNode *> &selected)
{
    // The focused node wins only when it is among the selected ones; a focused but unselected node
    // is passed over for the first selected one.
    if (focused && std::find(selected.begin(), selected.end(), focused) != selected.end())
        return focused;
    return selected.empty() ? nullptr : selected.front();
}
