// Decoding a full layout-2 journal: 16,380 record replies, collected as the link
// hands them over, split and decoded into a journal. Reports events per second.

#include "devsim/JournalScenario.h"
#include "journal/TDataTransfer.h"
#include "journal/TLog.h"
#include "journal/TLogReaderType2.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 16380;

/// Replies of 2623.03 for a journal of records of several kinds.
QStringList collectedReplies()
{
    const JournalScenario::ControllerEvent kinds[] = {
        {{2024, 3, 1, 0, 0, 0}, 5, 1, 0x30, {0x0A, 0, 3, 0, 0, 0}},
        {{2024, 3, 1, 0, 0, 0}, 17, 1, 0x11, {1, 2, 0, 10, 0, 0}},
        {{2024, 3, 1, 0, 0, 0}, 25, 1, 0x30, {0, 0, 0, 26, 0x12, 0x34}},
        {{2024, 3, 1, 0, 0, 0}, 3, 2, 0x31, {0x82, 3, 0, 0, 0, 0}},
    };
    QStringList replies;
    for (int i = 0; i < kRecords; ++i) {
        JournalScenario::ControllerEvent event = kinds[i % 4];
        event.time.day = 1 + (i / 1440) % 28;
        event.time.hour = (i / 60) % 24;
        event.time.minute = i % 60;
        replies.append(QStringLiteral("0105000026230310") + JournalScenario::controllerRecordData(event));
    }
    return replies;
}

void BM_DecodeType2Journal(benchmark::State &state)
{
    TLogReaderType2 reader(nullptr, QString());
    // An event table of the size the shipped ones have.
    for (int code = 0; code < 128; ++code)
        reader.Events->Add(QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper(),
                           new TEvent(QStringLiteral("Other"), QStringLiteral("Событие %1").arg(code)));
    const QStringList replies = collectedReplies();
    for (auto _ : state) {
        TLog log(QStringLiteral("Журнал пожаров"));
        for (const QString &reply : replies) {
            quint16 index = 0;
            quint8 subIndex = 0;
            quint8 length = 0;
            QString data;
            chronika::TDataTransfer::ParseReply(reply, index, subIndex, length, data);
            log.Add(reader.DecodeRecord(data).release());
        }
        benchmark::DoNotOptimize(log.Count());
    }
    state.counters["events_per_s"] =
        benchmark::Counter(double(kRecords) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_DecodeType2Journal)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
