/*
 * Checks which structure commands are enabled for a selection and for a context menu, which node a
 * command acts on, and how the view button steps through the list styles. The two command tables
 * compare only the disabled commands, gathered by offOf, so each row reads as the exceptions to an
 * all-on state.
 */
#include "designer/ListViewStyle.h"
#include "designer/StructureCommandState.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using C = StructureCommand;

/// The commands of a state that differ from `on`.
std::vector<C> offOf(const StructureCommandState &state)
{
    // Indices are turned back into commands from 0 upward, so the result comes out in enumeration
    // order, and every expected list must be written in that order for the vector comparison to
    // pass.
    std::vector<C> off;
    for (int i = 0; i < kStructureCommandCount; ++i)
        if (!state.isEnabled(C(i)))
            off.push_back(C(i));
    return off;
}

} // namespace

TEST(StructureCommandState, Selection_TableOfTheCommands)
{
    const std::vector<C> systemWide = {C::ReadSystem, C::WriteSystem, C::Report, C::Log, C::ReadSimpleTopology};
    struct Row
    {
        const char *name;
        StructureCommandState::Selection selection;
        std::vector<C> off;
    };
    // An empty off list means every command is enabled, as in the row with one device selected and
    // the clipboard filled.
    const Row rows[] = {
        {"network list, nothing selected", {0, false, false, false},
         {C::OpenEditor, C::Cut, C::Copy, C::Paste, C::RenameNode, C::ChangeAddress, C::Group, C::RemoveNode,
          C::Log, C::Addressing, C::ReadSimpleTopology, C::Report, C::ReadSelected, C::ReadSystem, C::WriteSelected,
          C::WriteSystem}},
        {"network list, one controller selected", {1, true, false, false}, {C::Paste, C::Addressing}},
        {"network list, two controllers selected", {2, true, false, true},
         {C::OpenEditor, C::Paste, C::ChangeAddress, C::Log, C::Addressing, C::ReadSimpleTopology, C::Report,
          C::ReadSystem, C::WriteSystem}},
        {"device list, nothing selected, clipboard filled", {0, false, true, true},
         {C::OpenEditor, C::Cut, C::Copy, C::RenameNode, C::ChangeAddress, C::Group, C::RemoveNode, C::ReadSelected,
          C::WriteSelected}},
        {"device list, two selected", {2, true, true, false}, {C::OpenEditor, C::Paste, C::ChangeAddress}},
        {"device list, one selected, clipboard filled", {1, true, true, true}, {}},
        {"a change that names no item", {1, false, true, false}, {C::Paste, C::RemoveNode}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(offOf(StructureCommandState::forSelection(row.selection)), row.off);
    }
}

TEST(StructureCommandState, ContextMenu_TableOfTheCommands)
{
    // With nothing selected, the context menu disables the eight editing commands; with three
    // selected, only OpenEditor and ChangeAddress stay off, the same pair the selection table
    // turns off for two selected devices.
    EXPECT_EQ(offOf(StructureCommandState::forContextMenu(0, false)),
              (std::vector<C>{C::OpenEditor, C::Cut, C::Copy, C::Paste, C::RenameNode, C::ChangeAddress, C::Group,
                              C::RemoveNode}));
    EXPECT_EQ(offOf(StructureCommandState::forContextMenu(1, true)), std::vector<C>{});
    EXPECT_EQ(offOf(StructureCommandState::forContextMenu(3, true)),
              (std::vector<C>{C::OpenEditor, C::ChangeAddress}));
}

TEST(StructureCommandState, ActedNode_IsTheFocusedOneOnlyWhenItIsSelected)
{
    // The pointers are fixed fake addresses that are only compared and never dereferenced, so no
    // tree is needed.
    auto *a = reinterpret_cast<TAddrNode *>(0x10);
    auto *b = reinterpret_cast<TAddrNode *>(0x20);
    auto *c = reinterpret_cast<TAddrNode *>(0x30);
    // The focused node wins only if it is in the selection; otherwise, including a null focus, the
    // first selected node is used, and an empty selection gives nullptr.
    EXPECT_EQ(StructureCommandState::actedNode(b, {a, b}), b);
    EXPECT_EQ(StructureCommandState::actedNode(c, {a, b}), a); // focus left on an unselected item
    EXPECT_EQ(StructureCommandState::actedNode(nullptr, {b}), b);
    EXPECT_EQ(StructureCommandState::actedNode(c, {}), nullptr);
}

TEST(ListViewStyle, ViewButton_CyclesIconsTableTiles)
{
    // Icons, Table and Tile form a cycle; List is outside it and has no next style.
    EXPECT_EQ(nextListViewStyle(ListViewStyle::Icons), ListViewStyle::Table);
    EXPECT_EQ(nextListViewStyle(ListViewStyle::Table), ListViewStyle::Tile);
    EXPECT_EQ(nextListViewStyle(ListViewStyle::Tile), ListViewStyle::Icons);
    EXPECT_EQ(nextListViewStyle(ListViewStyle::List), std::nullopt);
}
