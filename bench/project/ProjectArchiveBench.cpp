// Saving and opening a project of 20,000 node files, with and without a password,
// against Info-ZIP's zip and unzip on the same folder. Compare the real times of
// Pack with InfoZipPack and Extract with InfoZipUnpack.
#include "InfoZip.h"
#include "platform/zip/ZipExtractor.h"
#include "platform/zip/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Ten controllers of 2000 nodes give 20,000 node files; with project.ini the packed folder holds
// 20,001 files.
constexpr int kControllers = 10;
constexpr int kNodesPerController = 2000;

// A node file the size and shape of a device's object dictionary file.
QByteArray nodeFile(int controller, int node)
{
    // ParameterValue is controller * 100000 + node * 11 + sub, which differs for every file and
    // sub-entry: controller 2, node 5, sub 3 gives 200058. Since node * 11 + sub stays below
    // 22,000, no two controllers share a value.
    QByteArray text = "[FileInfo]\r\nFileName=" + QByteArray::number(node) + ".ini\r\nFileVersion=1\r\n\r\n";
    text += "[3000]\r\nSubNumber=6\r\nParameterName=Node\r\nObjectType=0x9\r\n\r\n";
    // Eleven sub-entries, 0 to 10, are named in upper-case hex, so sub 10 becomes "3000subA".
    for (int sub = 0; sub < 11; ++sub)
        text += "[3000sub" + QByteArray::number(sub, 16).toUpper() + "]\r\nParameterName=Info " + QByteArray::number(sub)
                + "\r\nObjectType=0x7\r\nDataType=0x0007\r\nAccessType=rw\r\nDefaultValue=0\r\nParameterValue="
                + QByteArray::number(controller * 100000 + node * 11 + sub) + "\r\n\r\n";
    // The name's bytes are written exactly as given, so every file also carries non-ASCII bytes.
    text += "[3001]\r\nParameterName=Name\r\nDataType=0x0009\r\nParameterValue=\xC4\xE0\xF2\xF7\xE8\xEA "
            + QByteArray::number(node) + "\r\n\r\n";
    return text;
}

// Builds the project tree once inside a temporary folder. That folder is removed with everything
// in it when the static instance is destroyed at exit.
struct Fixture
{
    Fixture()
    {
        // The project sits one level below the temporary folder, and the archives land beside it.
        // Packing the project therefore never picks up an earlier archive.
        project = folder.filePath("tmpprjct");
        for (int c = 0; c < kControllers; ++c) {
            const QString system = project + QStringLiteral("/System_%1").arg(c);
            // mkpath also creates the project folder on the first controller.
            QDir().mkpath(system);
            for (int n = 0; n < kNodesPerController; ++n) {
                QFile file(system + QStringLiteral("/%1.ini").arg(n));
                file.open(QIODevice::WriteOnly);
                file.write(nodeFile(c, n));
            }
        }
        // project.ini sits at the top of the project, beside the System_ folders.
        QFile ini(project + "/project.ini");
        ini.open(QIODevice::WriteOnly);
        ini.write("[Network]\r\nName=Bench\r\n");
    }

    QTemporaryDir folder;
    QString project;
};

// A function-local static is built on its first call and shared by every benchmark that follows.
Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

// The same password goes to our writer, our extractor and Info-ZIP. This lets InfoZipUnpack open
// the locked archive written by our writer.
const QString kPassword = QStringLiteral("пароль");

// Gives one archive path per packer and per password setting. Each benchmark therefore overwrites
// only its own file.
QString archivePath(bool password, bool infoZip)
{
    return fixture().folder.filePath(QStringLiteral("%1-%2.zip").arg(infoZip ? "infozip" : "ours").arg(password));
}

void Pack(benchmark::State &state)
{
    // The range is 0 or 1, from Arg(0) and Arg(1) at registration.
    const bool password = state.range(0);
    ZipWriter writer;
    writer.setPassword(password ? kPassword : QString());
    // Each iteration packs the whole folder again over the same archive path.
    for (auto _ : state)
        if (!writer.packFolder(fixture().project, archivePath(password, false)).ok())
            state.SkipWithError("pack failed");
}

void InfoZipPack(benchmark::State &state)
{
    const bool password = state.range(0);
    // The path is built once, outside the timed loop.
    const QString archive = archivePath(password, true);
    for (auto _ : state)
        if (infoZipPack(fixture().project, archive, password ? kPassword : QString()) != 0)
            state.SkipWithError("zip failed");
}

/// The project packed by our writer, for both unpackers to read.
QString packedArchive(bool password)
{
    // Packs once, before the caller's timed loop. Both unpack benchmarks then read the same
    // archive from the same writer, so their times compare like with like.
    const QString archive = archivePath(password, false);
    ZipWriter writer;
    writer.setPassword(password ? kPassword : QString());
    writer.packFolder(fixture().project, archive);
    return archive;
}

/// An empty folder to unpack into, made outside the timing.
QString emptyTarget(benchmark::State &state)
{
    // Clearing the last extraction is paused out of the timing, so only the unpack is measured.
    // Without it, the second iteration would extract over existing files.
    state.PauseTiming();
    const QString target = fixture().folder.filePath("extracted");
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    state.ResumeTiming();
    return target;
}

void Extract(benchmark::State &state)
{
    const bool password = state.range(0);
    const QString archive = packedArchive(password);
    for (auto _ : state) {
        const QString target = emptyTarget(state);
        // A new extractor is made for each iteration, so no state carries over between runs.
        ZipExtractor extractor;
        extractor.setPassword(password ? kPassword : QString());
        if (!extractor.extractAll(archive, target).ok())
            state.SkipWithError("extract failed");
    }
}

void InfoZipUnpack(benchmark::State &state)
{
    const bool password = state.range(0);
    // Info-ZIP unzips our writer's archive, not one made by its own zip.
    const QString archive = packedArchive(password);
    for (auto _ : state) {
        const QString target = emptyTarget(state);
        if (infoZipUnpack(archive, target, password ? kPassword : QString()) != 0)
            state.SkipWithError("unzip failed");
    }
}

} // namespace

// Each benchmark runs with password 0 and 1, three iterations each, in milliseconds. Real time is
// used because the work is file I/O and, for Info-ZIP, a child process whose CPU time this process
// does not count.
BENCHMARK(Pack)->ArgName("password")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(InfoZipPack)->ArgName("password")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Extract)->ArgName("password")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(InfoZipUnpack)->ArgName("password")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
