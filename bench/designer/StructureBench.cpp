// The structure window's two busiest moments: filling the list with a loop of 255
// devices (the model alone, then the list view laying the items out offscreen) and
// rebuilding the tree of a project of 10 controllers x 15 bus units.

#include "designer/NodeListModel.h"
#include "designer/NodeTexts.h"
#include "designer/StructureTreeModel.h"
#include "model/TNetwork.h"
#include "model/TNodeClassTypes.h"
#include "model/TNodesClasses.h"
#include "model/TParentAddrNode.h"
#include "support/TemplateSetFolder.h"

#include <QListView>
#include <QTreeView>

#include <benchmark/benchmark.h>

namespace {

constexpr int kControllers = 10;
constexpr int kBusUnits = 15;
constexpr int kLoopDevices = 255;

/// The test template set and a network built from it.
class Project
{
public:
    Project() { classes.LoadTemplates(); }
    ~Project() { network.Clear(); }

    TParentAddrNode *add(int classPosition, quint8 address, TParentAddrNode *parent, TAddrNodeContainer *list)
    {
        TAddrNode *node = classes.GetClassTypes(classPosition)->Items(0)->CreateNode(address, parent, {}, list);
        list->Add(node);
        return dynamic_cast<TParentAddrNode *>(node);
    }

    /// A bus unit of the first controller with devices at addresses 1 to 255.
    TParentAddrNode *loop()
    {
        TParentAddrNode *controller = add(0, 1, nullptr, &network);
        TParentAddrNode *bus = add(1, 1, controller, controller->Children());
        for (int address = 1; address <= kLoopDevices; ++address)
            add(address % 5 == 0 ? 3 : 2, quint8(address), bus, bus->Children());
        return bus;
    }

    void controllers()
    {
        for (int c = 1; c <= kControllers; ++c) {
            TParentAddrNode *controller = add(0, quint8(c), nullptr, &network);
            for (int b = 1; b <= kBusUnits; ++b)
                add(1, quint8(b), controller, controller->Children());
        }
    }

    TemplateSetFolder folder;
    TNodesClasses classes;
    TNetwork network;
};

/// Everything a view asks of a filled list: each row's four captions and its tool tip.
void readEveryCaption(const NodeListModel &list)
{
    for (int row = 0; row < list.rowCount(); ++row) {
        for (int column = 0; column < NodeTexts::ColumnCount; ++column)
            benchmark::DoNotOptimize(list.data(list.index(row, column), Qt::DisplayRole));
        benchmark::DoNotOptimize(list.data(list.index(row, 0), Qt::ToolTipRole));
    }
}

void BM_FillList255Devices(benchmark::State &state)
{
    Project project;
    TParentAddrNode *bus = project.loop();
    NodeListModel list;
    list.setViewStyle(ListViewStyle::Tile, nullptr);
    for (auto _ : state) {
        list.fill(bus->Children(), {});
        readEveryCaption(list);
    }
    state.counters["rows"] = list.rowCount();
}
BENCHMARK(BM_FillList255Devices)->Unit(benchmark::kMicrosecond);

void BM_FillListView255Devices(benchmark::State &state)
{
    Project project;
    TParentAddrNode *bus = project.loop();
    NodeListModel list;
    QListView view;
    view.setModel(&list);
    view.setViewMode(QListView::IconMode);
    view.setGridSize(QSize(110, 76));
    view.setUniformItemSizes(true);
    view.resize(605, 330);
    view.show();
    for (auto _ : state) {
        list.fill(bus->Children(), {});
        view.doItemsLayout();
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(BM_FillListView255Devices)->Unit(benchmark::kMillisecond);

void BM_RebuildTree10Controllers(benchmark::State &state)
{
    Project project;
    project.controllers();
    StructureTreeModel tree;
    QTreeView view;
    view.setModel(&tree);
    view.setHeaderHidden(true);
    view.resize(220, 400);
    view.show();
    for (auto _ : state) {
        tree.BuildTree(project.network, project.classes);
        view.expandAll();
        view.setCurrentIndex(tree.indexAtPosition(0));
    }
    state.counters["tree nodes"] = tree.nodeCount();
}
BENCHMARK(BM_RebuildTree10Controllers)->Unit(benchmark::kMicrosecond);

} // namespace
