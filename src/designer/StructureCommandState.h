#pragma once
// Which commands of a structure window are on, from the selection in its list.
// Each tool button follows its menu item; the context menu has its own, simpler
// rule when it pops up.

#include <array>
#include <vector>

class TAddrNode;

enum class StructureCommand {
    OpenEditor,
    Cut,
    Copy,
    Paste,
    RenameNode,
    ChangeAddress,
    Group,
    RemoveNode,
    SelectAll,
    Log,
    Addressing,
    ReadSimpleTopology,
    Report,
    FormulaReport,
    ReadSelected,
    ReadSystem,
    WriteSelected,
    WriteSystem,
};
constexpr int kStructureCommandCount = int(StructureCommand::WriteSystem) + 1;

class StructureCommandState
{
public:
    struct Selection
    {
        /// Selected items of the list.
        int count = 0;
        /// The selection change names an item that carries a node.
        bool namesNode = false;
        /// The list shows the children of a controller or of a bus unit.
        bool listsDevices = false;
        /// The node clipboard holds nodes.
        bool clipboardFilled = false;
    };

    /// The state after a selection change (and after every list fill).
    static StructureCommandState forSelection(const Selection &selection);
    /// The context menu's state as it pops up; commands it does not carry stay on.
    static StructureCommandState forContextMenu(int selectedCount, bool clipboardFilled);

    bool isEnabled(StructureCommand command) const { return m_enabled[std::size_t(command)]; }

    /// The node a one-node command acts on: the focused node when it is selected,
    /// else the first selected one; null with nothing selected.
    static TAddrNode *actedNode(TAddrNode *focused, const std::vector<TAddrNode *> &selected);

private:
    StructureCommandState() { m_enabled.fill(true); }
    void set(StructureCommand command, bool on) { m_enabled[std::size_t(command)] = on; }

    std::array<bool, kStructureCommandCount> m_enabled{};
};
