// Building, saving and loading a network of N controllers x 15 bus units x 128
// devices made from the test template set. Time-stamp names come from a stepping
// clock without the 10 ms wait, which the program spends on every new node file
// (a figure of its own: 10 ms x nodes).

#include "platform/Paths.h"
#include "model/TNetwork.h"
#include "model/TNodesClasses.h"
#include "model/TParentAddrNode.h"
#include "support/TemplateSetFolder.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Each controller gets 15 bus units, and each bus unit gets 128 devices.
constexpr int kBusUnits = 15;
constexpr int kDevices = 128;

// Templates load in the constructor. The destructor clears the network while m_classes and
// m_folder are still alive, since members are destroyed only after the destructor body.
class Project
{
public:
    Project() { m_classes.LoadTemplates(); }
    ~Project() { network.Clear(); }

    // Class type 0 makes the controllers, 1 the bus units and 2 the devices, each from its first
    // item. Addresses are 1-based and cast to quint8, so they stay within range up to 255
    // controllers.
    void build(int controllers)
    {
        for (int c = 0; c < controllers; ++c) {
            auto *controller = static_cast<TParentAddrNode *>(
                m_classes.GetClassTypes(0)->Items(0)->CreateNode(quint8(c + 1), nullptr, {}, &network));
            network.Add(controller);
            for (int b = 0; b < kBusUnits; ++b) {
                auto *bus = static_cast<TParentAddrNode *>(m_classes.GetClassTypes(1)->Items(0)->CreateNode(
                    quint8(b + 1), controller, {}, controller->Children()));
                controller->Children()->Add(bus);
                for (int d = 0; d < kDevices; ++d)
                    bus->Children()->Add(m_classes.GetClassTypes(2)->Items(0)->CreateNode(quint8(d + 1), bus, {},
                                                                                        bus->Children()));
            }
        }
    }

    // Calls SaveStructure once per controller index and writes the whole tree again on every call
    // of save().
    void save()
    {
        for (int c = 0; c < network.Count(); ++c)
            network.SaveStructure(c);
    }

    /// Copies of the controller folders, for a second tree to load and delete.
    QStringList cloneFolders()
    {
        // Copies only the files directly in each controller's folder, not subfolders.
        QStringList clones;
        for (TAddrNode *controller : network) {
            // Drops the node folder's last character, its trailing separator, and appends '/'.
            const QString from = Paths::workingFolder() + controller->GetNodeDir().chopped(1) + u'/';
            // m_clones keeps counting across calls, so repeated iterations make System_clone1,
            // System_clone2 and so on, and never reuse a folder.
            const QString name = QStringLiteral("System_clone") + QString::number(++m_clones);
            QDir().mkpath(Paths::workingFolder() + name);
            for (const QString &file : QDir(from).entryList(QDir::Files))
                QFile::copy(from + file, Paths::workingFolder() + name + u'/' + file);
            // Clone names end in a backslash, the same form as the node folder just trimmed.
            clones << name + u'\\';
        }
        return clones;
    }

    TNetwork network;

private:
    TemplateSetFolder m_folder;
    TNodesClasses m_classes;
    int m_clones = 0;
};

// Each controller counts as one node plus 15 bus units plus 15 x 128 devices, which is 1,936
// nodes. Ten controllers make 19,360.
int nodeCount(int controllers)
{
    return controllers * (1 + kBusUnits * (1 + kDevices));
}

void BM_BuildFromTemplates(benchmark::State &state)
{
    const int controllers = int(state.range(0));
    for (auto _ : state) {
        // Only build() is timed; making the project and destroying it are paused.
        state.PauseTiming();
        auto project = std::make_unique<Project>();
        state.ResumeTiming();
        project->build(controllers);
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodeCount(controllers);
}

void BM_SaveStructure(benchmark::State &state)
{
    Project project;
    project.build(int(state.range(0)));
    // Every iteration saves the same built tree over the same files.
    for (auto _ : state)
        project.save();
    state.counters["nodes"] = nodeCount(int(state.range(0)));
}

void BM_LoadStructure(benchmark::State &state)
{
    Project project;
    project.build(int(state.range(0)));
    project.save();
    for (auto _ : state) {
        // Cloning and the fresh network are paused, so only LoadStructure is measured. A failed
        // load marks the run as an error, but the loop carries on.
        state.PauseTiming();
        const QStringList clones = project.cloneFolders();
        auto loaded = std::make_unique<TNetwork>();
        state.ResumeTiming();
        for (const QString &clone : clones)
            if (!loaded->LoadStructure(clone))
                state.SkipWithError("structure did not load");
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodeCount(int(state.range(0)));
}

} // namespace

// Build and load are limited to two iterations, since each iteration needs a new project or new
// clones.
BENCHMARK(BM_BuildFromTemplates)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SaveStructure)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStructure)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
