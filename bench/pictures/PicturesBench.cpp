// Opening a project fills the picture library; a plan window repaints and hit-tests
// on every mouse move; loading a plan looks every placed device up in the network.
// Hit-testing must stay linear in the devices of a plan, the lookup linear in the
// nodes of one controller.
#include "iclwriter/IconLibraryWriter.h"
#include "platform/Paths.h"
#include "model/TBusUnit.h"
#include "model/TController.h"
#include "model/TDetector.h"
#include "model/TNetwork.h"
#include "model/TPlan.h"
#include "model/TResLib.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The result of open() is not checked. WriteOnly replaces any earlier contents of the file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

/// A program folder with a picture library of 256 icons (16, 32 and 48 pixel frames)
/// and 64 bitmaps, as a full template set has.
struct Templates
{
    // dir is declared first, so the temporary directory exists before the constructor body uses
    // its path.
    QTemporaryDir dir;

    Templates()
    {
        // Every later folder here is built from Paths::workingFolder(), which is read after this
        // call.
        Paths::setExecutableFolder(dir.path());
        const QString templates = Paths::workingFolder() + QStringLiteral("Templates/");
        QDir().mkpath(templates);
        QDir().mkpath(Paths::workingFolder() + QStringLiteral("Plans"));
        std::vector<IconLibraryWriter::Icon> icons;
        // Each icon has three square frames of 16, 32 and 48 pixels, and its colour changes with
        // i.
        for (int i = 0; i < 256; ++i) {
            IconLibraryWriter::Icon icon;
            for (int size : {16, 32, 48}) {
                QImage image(size, size, QImage::Format_ARGB32);
                image.fill(qRgba(i, 255 - i, size, 255));
                icon.push_back({image, size == 16 ? 4 : 32});
            }
            icons.push_back(std::move(icon));
        }
        // The same library bytes are written under both file names.
        const QByteArray library = IconLibraryWriter::write(icons, IconLibraryWriter::Format::Ne).value();
        writeFile(templates + QStringLiteral("LargeIcons.icl"), library);
        writeFile(templates + QStringLiteral("SmallIcons.icl"), library);
        // Writes 64 grey bitmaps of 33 x 32 pixels, named 0.bmp to 63.bmp.
        for (int i = 0; i < 64; ++i) {
            QImage bitmap(33, 32, QImage::Format_RGB32);
            bitmap.fill(qRgb(i, i, i));
            bitmap.save(templates + QString::number(i) + QStringLiteral(".bmp"), "BMP");
        }
    }
    // The destructor body runs before the dir member is destroyed, so the folder is reset while
    // the directory still exists.
    ~Templates() { Paths::setExecutableFolder(QString()); }
};

void resLibLoad(benchmark::State &state)
{
    Templates templates;
    TResLib resLib;
    // Each iteration loads the library again into the same TResLib object.
    for (auto _ : state)
        benchmark::DoNotOptimize(resLib.Load());
}
BENCHMARK(resLibLoad)->Unit(benchmark::kMillisecond);

void planGetObjectAt(benchmark::State &state)
{
    Templates templates;
    TResLib resLib;
    resLib.Load();
    // ResLib points at a local library, so it is set back to nullptr before resLib goes out of
    // scope.
    ResLib = &resLib;
    TNetwork network;
    // The controller's file lives in System_1, so that folder is created first.
    QDir().mkpath(Paths::workingFolder() + QStringLiteral("System_1"));
    auto *controller = TController::CreateFromFile(Paths::workingFolder() + QStringLiteral("System_1/1.ini"), &network);
    network.Add(controller);
    std::unique_ptr<TPlan> plan(TPlan::CreateFromFile(QStringLiteral("empty.ini"), &network));
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i)
        plan->Add(new TPlanObject(controller, QPoint(i % 1000, i / 1000 * 40)));
    const CanvasRect view{0, 0, 1000, 1000};
    for (auto _ : state)
        benchmark::DoNotOptimize(plan->GetObjectAt(QPoint(-100, -100), 2000, 2000, view)); // misses all
    // Counts every object examined, which is count per iteration.
    state.SetItemsProcessed(state.iterations() * count);
    plan->PlanFile.clear();
    ResLib = nullptr;
}
BENCHMARK(planGetObjectAt)->Arg(100)->Arg(1000)->Arg(10000);

/// A plan of 500 devices over a network of 10 controllers x 20 bus units x 99 devices.
void planLoad(benchmark::State &state)
{
    Templates templates;
    TNetwork network;
    std::vector<TAddrNode *> devices;
    // File names are 0 for the controller, b x 100 for a bus unit and b x 100 + d for a device.
    // Bus unit 3, device 7 gives 307.ini. Since d stays at or below 99, names never collide.
    for (int c = 1; c <= 10; ++c) {
        const QString folder = QStringLiteral("System_%1").arg(c);
        QDir().mkpath(Paths::workingFolder() + folder);
        auto path = [&](int n) { return Paths::workingFolder() + folder + QStringLiteral("/%1.ini").arg(n); };
        auto *controller = TController::CreateFromFile(path(0), &network);
        network.Add(controller);
        for (int b = 1; b <= 20; ++b) {
            auto *busUnit = TBusUnit::CreateFromFile(path(b * 100), controller->Children(), controller);
            controller->Children()->Add(busUnit);
            for (int d = 1; d <= 99; ++d) {
                auto *device = TDetector::CreateFromFile(path(b * 100 + d), busUnit->Children(), busUnit);
                busUnit->Children()->Add(device);
                // The vector ends with 10 x 20 x 99 = 19,800 devices in creation order.
                devices.push_back(device);
            }
        }
    }
    QByteArray planFile = "[Plan]\r\nName=bench\r\n";
    for (int i = 0; i < 500; ++i) {
        // Picks spread-out devices. i x 37 peaks at 499 x 37 = 18,463, which is below 19,800, so
        // the modulo never wraps and all 500 picks are distinct.
        const TAddrNode *device = devices[std::size_t(i) * 37 % devices.size()];
        // Each object section names its device by node folder and file name. Every object has the
        // same X and Y.
        planFile += QStringLiteral("[Object_%1]\r\nX=1\r\nY=2\r\nNodeDir=%2\r\nNodeFile=%3\r\n")
                        .arg(i + 1)
                        .arg(device->GetNodeDir(), Paths::fileNamePart(device->FileName()))
                        .toLatin1();
    }
    writeFile(Paths::workingFolder() + QStringLiteral("Plans/bench.ini"), planFile);
    for (auto _ : state) {
        // Each iteration reads the plan anew and looks all 500 devices up in the network.
        std::unique_ptr<TPlan> plan(TPlan::CreateFromFile(QStringLiteral("bench.ini"), &network));
        benchmark::DoNotOptimize(plan->Count());
        plan->PlanFile.clear();
    }
}
BENCHMARK(planLoad)->Unit(benchmark::kMillisecond);

} // namespace
