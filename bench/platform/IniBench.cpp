// Loading and saving ini files of 5,000 and 50,000 sections x 10 keys: the cost must
// grow linearly with the file.
#include "platform/IniDocument.h"

#include <benchmark/benchmark.h>

namespace {

// Section names are 0x2000 + s in upper-case hex: s = 5 gives "[2005sub0]". Values are s x 10 + k
// in lower-case hex: s = 5, k = 3 gives "Key3=0x35". A blank line closes each section.
QByteArray makeFile(int sections)
{
    QByteArray bytes;
    for (int s = 0; s < sections; ++s) {
        bytes += "[" + QByteArray::number(0x2000 + s, 16).toUpper() + "sub0]\r\n";
        for (int k = 0; k < 10; ++k)
            bytes += "Key" + QByteArray::number(k) + "=0x" + QByteArray::number(s * 10 + k, 16) + "\r\n";
        bytes += "\r\n";
    }
    return bytes;
}

void loadIni(benchmark::State &state)
{
    const QByteArray bytes = makeFile(int(state.range(0)));
    for (auto _ : state) {
        IniDocument ini = IniDocument::fromBytes(bytes);
        // Reads from the first section, so the parsed document is put to use.
        benchmark::DoNotOptimize(ini.readInteger("2000sub0", "Key3", 0));
    }
    // The byte rate is iterations times the file size.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void saveIni(benchmark::State &state)
{
    IniDocument ini = IniDocument::fromBytes(makeFile(int(state.range(0))));
    for (auto _ : state) {
        // Serializes the same loaded document on every iteration.
        QByteArray saved = ini.toBytes();
        benchmark::DoNotOptimize(saved.data());
    }
}

void writeIni(benchmark::State &state)
{
    const int sections = int(state.range(0));
    for (auto _ : state) {
        IniDocument ini;
        // Sections are named in decimal, "0" to N-1, and each gets ten integer writes into an
        // empty document.
        for (int s = 0; s < sections; ++s)
            for (int k = 0; k < 10; ++k)
                ini.writeInteger(QString::number(s), QStringLiteral("Key%1").arg(k), k);
        benchmark::DoNotOptimize(ini.isEmpty());
    }
}

} // namespace

// Runs at 5,000 and 50,000 sections, a tenfold step, so linear growth shows as roughly tenfold
// time.
BENCHMARK(loadIni)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(saveIni)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(writeIni)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
