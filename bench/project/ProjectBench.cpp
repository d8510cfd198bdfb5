// The whole project: Save and Open of a network of 20,000 nodes (10 controllers of
// 10 bus units with 199 detectors each), with and without a password, and Info-ZIP's
// zip and unzip on the same working folder. Open includes building the model from
// the node files, which the Info-ZIP figures do not.
#include "InfoZip.h"
#include "model/FileHelpers.h"
#include "platform/Paths.h"
#include "model/TBusUnit.h"
#include "model/TController.h"
#include "model/TDetector.h"
#include "model/TMessagesList.h"
#include "model/TNetwork.h"
#include "model/TNodesClasses.h"
#include "model/TPlansList.h"
#include "model/TProject.h"
#include "model/TResLib.h"
#include "model/PasswordPrompt.h"
#include "platform/zip/ZipWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Locks open.prj's twin locked.prj, is returned by FixedPassword when that file is opened, and is
// handed to Info-ZIP.
const QString kPassword = QStringLiteral("пароль");

// Creates any missing parent folders first, so paths under source/Templates can be written
// directly.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
}

// Returns a 16×16 PNG behind a six-byte header and one 16-byte entry. Offset 22 is 6 + 16, where
// the PNG begins. The PNG's size and that offset are written little-endian into entry bytes 8–11
// and 12–15: a size of 0x12C becomes 2C 01 00 00.
QByteArray iconFile()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QByteArray entry(16, '\0');
    entry[0] = 16;
    entry[1] = 16;
    entry[4] = 1;
    entry[6] = 32;
    const quint32 size = quint32(png.size()), offset = 22;
    for (int i = 0; i < 4; ++i) {
        entry[8 + i] = char((size >> (8 * i)) & 0xFF);
        entry[12 + i] = char((offset >> (8 * i)) & 0xFF);
    }
    return QByteArray("\0\0\1\0\1\0", 6) + entry + png;
}

// A device template the size of a real one: some forty objects.
QByteArray templateFile(const char *name)
{
    // Indices 0x2000 to 0x2027 make 40 objects. Sections are named in upper-case hex ("[2000]"),
    // while ParameterName uses decimal ("Parameter 8192").
    QByteArray text = "[FileInfo]\r\nFileName=" + QByteArray(name) + "\r\n\r\n";
    for (int index = 0x2000; index < 0x2028; ++index)
        text += "[" + QByteArray::number(index, 16).toUpper() + "]\r\nParameterName=Parameter "
                + QByteArray::number(index) + "\r\nObjectType=0x7\r\nDataType=0x0007\r\nAccessType=rw\r\nDefaultValue=0\r\n\r\n";
    return text;
}

// Answers every password prompt with kPassword, so opening locked.prj needs nobody at the
// keyboard.
struct FixedPassword : PasswordPrompt
{
    std::optional<QString> askPassword() override { return kPassword; }
};


// The program folder is set before the picture library looks into it.
struct ProgramFolder
{
    ProgramFolder() { Paths::setExecutableFolder(dir.path()); }
    QString filePath(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

struct ProjectFixture
{
    ProjectFixture()
    {
        // Each call returns a fixed base time plus one more millisecond, so saved timestamps are
        // strictly increasing and the same on every run.
        setTimeStampClock({[tick = qint64(0)]() mutable {
                               return QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addMSecs(++tick);
                           },
                           [] {}});
        const QString templates = exe.filePath("source/Templates/");
        // Maps Controller_Template_1, BusUnit_Template_1 and Detector_Template_1 to c.eds, b.eds
        // and d.eds; the node-building loop below creates nodes by these names.
        writeFile(templates + "templates.ini",
                  "[Controllers]\r\nLevel=1\r\n[Controller_Template_1]\r\nName=C\r\nTemplate=c.eds\r\n"
                  "[BusUnits]\r\nLevel=2\r\n[BusUnit_Template_1]\r\nName=B\r\nTemplate=b.eds\r\n"
                  "[Detectors]\r\nLevel=3\r\n[Detector_Template_1]\r\nName=D\r\nTemplate=d.eds\r\n[IOUnits]\r\nLevel=3\r\n");
        for (const char *name : {"c.eds", "b.eds", "d.eds"})
            writeFile(templates + name, templateFile(name));
        writeFile(templates + "LargeIcons.icl", iconFile());
        writeFile(templates + "SmallIcons.icl", iconFile());
        // The source tree, with templates.ini, the three templates and both icon files, is packed
        // into templates.zip in the program folder.
        ZipWriter().packFolder(exe.filePath("source"), exe.filePath("templates.zip"));

        // Created only after all the model members it takes by reference already exist.
        project = std::make_unique<TProject>(network, classes, resLib, plans, messages);
        // prompt is declared before project, so it is destroyed after it; the pointer stays valid
        // for the project's whole life.
        project->setPasswordPrompt(&prompt);
        project->New();
        // 10 controllers, each with 10 bus units of 199 detectors: 19,900 detectors in all.
        // Addresses 1..199 fit in quint8.
        for (int c = 1; c <= 10; ++c) {
            TController *controller = TController::CreateFromTemplate(quint8(c), {}, "Controller_Template_1", &network, 1);
            network.Add(controller);
            for (int b = 1; b <= 10; ++b) {
                TBusUnit *bus = TBusUnit::CreateFromTemplate(quint8(b), {}, "BusUnit_Template_1", controller->Children(),
                                                             controller, 1);
                controller->Children()->Add(bus);
                for (int d = 1; d <= 199; ++d)
                    bus->Children()->Add(
                        TDetector::CreateFromTemplate(quint8(d), {}, "Detector_Template_1", bus->Children(), bus, 1));
            }
        }
        // The order matters: open.prj is saved before SetPassword. Saved afterwards, it would be
        // written with the password too.
        project->Save(file(false));
        project->SetPassword(kPassword);
        project->Save(file(true));
    }

    // Both project files live in out, apart from the program folder.
    QString file(bool password) const { return out.filePath(password ? "locked.prj" : "open.prj"); }

    // Members are built in declaration order, so exe sets the program folder before the model
    // objects exist. They are destroyed in reverse order, so project goes first while the model
    // objects it references still exist.
    ProgramFolder exe;
    QTemporaryDir out;
    TNetwork network;
    TNodesClasses classes;
    TResLib resLib;
    TPlansList plans;
    TMessagesList messages;
    FixedPassword prompt;
    std::unique_ptr<TProject> project;
};

// Built on the first call, which includes both Saves, and shared afterwards.
ProjectFixture &fixture()
{
    static ProjectFixture instance;
    return instance;
}

// Opens the project of that kind unless it is the open one.
void openProject(bool password)
{
    // Skips a second Open when that file is already open. Otherwise the current project is closed
    // before the other is opened.
    ProjectFixture &f = fixture();
    if (f.project->IsOpen() && f.project->FileName() == f.file(password))
        return;
    f.project->Close();
    f.project->Open(f.file(password));
}

void ProjectSave(benchmark::State &state)
{
    const bool password = state.range(0);
    openProject(password);
    // Each iteration saves over the file the project was opened from.
    for (auto _ : state)
        fixture().project->Save(fixture().file(password));
    state.counters["nodes"] = 20000;
}

void ProjectOpen(benchmark::State &state)
{
    const bool password = state.range(0);
    ProjectFixture &f = fixture();
    for (auto _ : state) {
        // Close is paused out of the timing, so only Open, including building the model, is
        // measured.
        state.PauseTiming();
        f.project->Close();
        state.ResumeTiming();
        // Both the result of Open and IsOpen() must hold before the run counts.
        if (!f.project->Open(f.file(password)) || !f.project->IsOpen())
            state.SkipWithError("open failed");
    }
}

void InfoZipProjectPack(benchmark::State &state)
{
    const bool password = state.range(0);
    // The project of that kind is opened first, outside the loop. Info-ZIP then packs
    // Paths::workingFolder() on every iteration.
    openProject(password);
    const QString archive = fixture().out.filePath("infozip.zip");
    for (auto _ : state)
        if (infoZipPack(Paths::workingFolder(), archive, password ? kPassword : QString()) != 0)
            state.SkipWithError("zip failed");
}

void InfoZipProjectUnpack(benchmark::State &state)
{
    const bool password = state.range(0);
    const QString target = fixture().out.filePath("unpacked");
    for (auto _ : state) {
        // Emptying the target is untimed, so every unzip starts on an empty folder.
        state.PauseTiming();
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        state.ResumeTiming();
        // Reads the saved .prj file itself as a zip archive, with kPassword for locked.prj.
        if (infoZipUnpack(fixture().file(password), target, password ? kPassword : QString()) != 0)
            state.SkipWithError("unzip failed");
    }
}

} // namespace

// Registered in this order, ProjectOpen leaves locked.prj open. That is why the pack benchmarks
// call openProject instead of relying on whatever was left open.
BENCHMARK(ProjectSave)->ArgName("password")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(InfoZipProjectPack)->ArgName("password")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(ProjectOpen)->ArgName("password")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(InfoZipProjectUnpack)->ArgName("password")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
