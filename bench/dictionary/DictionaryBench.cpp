// Loading and saving device files of 2,000 and 20,000 objects x 10 sub-indices: the
// cost must grow linearly with the file.
#include "dictionary/DictionaryClock.h"
#include "dictionary/TDictionary.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

/// Pages the process touched for the first time: on a virtual machine each costs
/// microseconds, and the larger file's memory is always new to the process.
long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void countFaults(benchmark::State &state, long before)
{
    state.counters["faults"] = benchmark::Counter(double(minorFaults() - before), benchmark::Counter::kAvgIterations);
}

QByteArray makeFile(int objects)
{
    QByteArray bytes = "[FileInfo]\r\nFileName=bench.eds\r\n\r\n[ManufacturerObjects]\r\nSupportedObjects="
        + QByteArray::number(objects) + "\r\n";
    for (int i = 0; i < objects; ++i)
        bytes += QByteArray::number(i + 1) + "=0x" + QByteArray::number(0x2000 + i, 16).toUpper() + "\r\n";
    bytes += "\r\n";
    for (int i = 0; i < objects; ++i) {
        const QByteArray section = QByteArray::number(0x2000 + i, 16).toUpper();
        bytes += "[" + section + "]\r\nParameterName=\xcf\xe0\xf0\xe0\xec\xe5\xf2\xf0 " + QByteArray::number(i)
            + "\r\nObjectType=0x9\r\nSubNumber=10\r\n\r\n";
        for (int sub = 0; sub < 10; ++sub)
            bytes += "[" + section + "sub" + QByteArray::number(sub, 16).toUpper()
                + "]\r\nParameterName=\xc7\xed\xe0\xf7\xe5\xed\xe8\xe5\r\nObjectType=0x7\r\nDataType=0x0006\r\n"
                  "AccessType=rw\r\nDefaultValue=0x10\r\nPDOMapping=0\r\nLowLimit=0\r\nHighLimit=1000\r\n"
                  "ParameterValue=" + QByteArray::number(sub) + "\r\n\r\n";
    }
    return bytes;
}

QString writeFile(const QTemporaryDir &dir, int objects)
{
    const QString path = dir.filePath(QStringLiteral("bench.eds"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(makeFile(objects));
    return path;
}

void loadDictionary(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, int(state.range(0)));
    const long faults = minorFaults();
    for (auto _ : state) {
        TDictionary dictionary;
        if (!dictionary.LoadFromFile(path))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(dictionary.IndexCount());
    }
    countFaults(state, faults);
}

void saveDictionary(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, int(state.range(0)));
    DictionaryClock::set([] { return QDateTime(QDate(2011, 3, 7), QTime(9, 5)); });
    TDictionary dictionary;
    if (!dictionary.LoadFromFile(path))
        state.SkipWithError("load failed");
    // Over its own file: the save reads the file again and merges into it.
    const long faults = minorFaults();
    for (auto _ : state)
        dictionary.SaveToFile(path);
    countFaults(state, faults);
    DictionaryClock::reset();
}

} // namespace

// A 10x file runs once per repetition; the median of three hides a first cold run.
BENCHMARK(loadDictionary)->Arg(2000)->Arg(20000)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(saveDictionary)->Arg(2000)->Arg(20000)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
