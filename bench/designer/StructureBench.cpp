// The structure window's two busiest moments: filling the list with a loop of 255
// devices (the model alone, then the list view laying the items out offscreen) and
// rebuilding the tree of a project of 10 controllers x 15 bus units.

#include "designer/NodeListModel.h"
#include "designer/NodeTexts.h"
#include "designer/StructureTreeModel.h"
#include "model/FileHelpers.h"
#include "model/TNetwork.h"
#include "model/TNodeClassTypes.h"
#include "model/TNodesClasses.h"
#include "model/TParentAddrNode.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

namespace {

constexpr int kControllers = 10;
constexpr int kBusUnits = 15;
constexpr int kLoopDevices = 255;

/// A working folder with the test template set and a network built in it.
class Project
{
public:
    Project()
    {
        Paths::setExecutableFolder(m_dir.path());
        setTimeStampClock({[this] { return m_now = m_now.addMSecs(1); }, [] {}});
        const QString templates = Paths::workingFolder() + QStringLiteral("Templates/");
        QDir().mkpath(templates);
        const QDir source(QStringLiteral(TEMPLATE_SET_DIR));
        for (const QString &name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), templates + name);
        classes.LoadTemplates();
    }

    ~Project()
    {
        network.Clear();
        resetTimeStampClock();
        Paths::setExecutableFolder({});
    }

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

    TNodesClasses classes;
    TNetwork network;

private:
    QTemporaryDir m_dir;
    QDateTime m_now{QDate(2026, 12, 13), QTime(10, 0)};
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

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
