// A dictionary read of 500 requests from the simulated device, which answers at the
// pace of a 115200 baud line (each answer waits as long as the request and the answer
// take on the wire). Reports the whole read time over the bytes' wire time: what the
// configurator adds to the line's own time, 1.00 being nothing at all. The same read
// runs once through the request layer alone and once as the designer runs it: the
// Tunexa program with -read, from its start to its exit, the node file written back;
// that run also says how long Tunexa took from its start to the first request
// (start_ms), from the last answer to its exit (end_ms), and from an answer to the
// next request (turnaround_ms, median), on devsim's clock. BENCH_TUNEXA names another
// Tunexa program to run (an earlier build, to compare).

#include "support/DevsimExchanges.h"
#include "support/DevsimProcess.h"
#include "platform/NumberText.h"
#include "platform/serial/SerialCapture.h"
#include "platform/serial/SystemSerialPort.h"
#include "dictionary/TDataTransfer.h"
#include "dictionary/TDictionary.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#ifdef TUNEXA_PATH
#include "support/ArgumentDataBaseFixture.h"
#endif

#include <benchmark/benchmark.h>

namespace {

constexpr int kBaud = 115200;
constexpr int kBitsPerByte = 10; // 8N1: start bit, 8 data bits, stop bit
/// The 0x01/0x02 and 0x05 around a text and its two checksum digits.
constexpr int kFrameOverhead = 4;

void describe(TElement &element, quint8 objectType, quint8 dataType, const QString &highLimit = {})
{
    element.ObjectType = objectType;
    element.SetDataType(dataType);
    element.AccessType = 3;
    element.SetLowLimit(QString());
    element.SetHighLimit(highLimit);
    element.SetDefaultValue(QString());
}

/// 300 UNSIGNED16, 100 UNSIGNED32, 50 strings of 16 bytes and 10 arrays of five
/// UNSIGNED8: 500 read requests; the scenario gives the device the same objects.
void buildDevice(TDictionary &dictionary, QString &scenario)
{
    scenario = QStringLiteral("answer-time 0\nwire-baud %1\n").arg(kBaud);
    const auto add = [&](quint16 index, quint8 dataType, const QString &highLimit, const QString &data) {
        describe(*dictionary.AddIndex(index, 2), 7, dataType, highLimit);
        scenario += QStringLiteral("object 01.02.03 %1.00 %2\n").arg(NumberText::hexText(index, 4), data);
    };
    quint16 index = 0x2000;
    for (int i = 0; i < 300; ++i)
        add(index++, 0x06, {}, QStringLiteral("1234"));
    for (int i = 0; i < 100; ++i)
        add(index++, 0x07, {}, QStringLiteral("12345678"));
    for (int i = 0; i < 50; ++i)
        add(index++, 0x09, QStringLiteral("16"), QStringLiteral("C7EEEDE0203100"));
    for (int i = 0; i < 10; ++i) {
        TIndex *array = dictionary.AddIndex(index, 2);
        describe(*array, 8, 0);
        describe(*array->AddSub(0), 7, 0x05);
        for (quint8 sub = 1; sub <= 5; ++sub)
            describe(*array->AddSub(sub), 7, 0x05);
        scenario += QStringLiteral("objects 01.02.03 %1.01-05 2A\n").arg(NumberText::hexText(index, 4));
        ++index;
    }
}

/// The device with the dictionary's objects, and the read's requests and replies.
struct ReadSetup
{
    TDictionary dictionary;
    DevsimProcess devsim;
    QStringList requests;
    QStringList replies;
    double wireSeconds = 0;
};

/// Starts the device and reads everything once through the request layer; false with
/// the reason in error.
bool setUp(ReadSetup &setup, QString &error, double *readSeconds = nullptr)
{
    QString scenario;
    buildDevice(setup.dictionary, scenario);
    if (!setup.devsim.start(scenario)) {
        error = setup.devsim.errorText();
        return false;
    }
    SystemSerialPort port;
    port.setPortName(setup.devsim.slavePath());
    port.setBaudRate(kBaud);
    SerialCapture capture(&port);
    tunexa::TDataTransfer transfer(&capture, &setup.dictionary);
    transfer.Controller = 1;
    transfer.Bus = 2;
    transfer.Node = 3;
    setup.requests.clear();
    for (int i = 0; i < setup.dictionary.IndexCount(); ++i)
        transfer.AddReadRequests(setup.dictionary.GetIndex(i), setup.requests);
    const bool cancel = false;
    QElapsedTimer clock;
    clock.start();
    if (!transfer.ReadList(setup.requests, setup.replies, &cancel)) {
        error = transfer.Connection->GetError();
        return false;
    }
    if (readSeconds)
        *readSeconds = double(clock.nsecsElapsed()) / 1e9;
    qint64 bytes = 0;
    for (const QString &text : setup.requests + setup.replies)
        bytes += text.size() + kFrameOverhead;
    setup.wireSeconds = double(bytes) * kBitsPerByte / kBaud;
    return true;
}

void BM_DictionaryRead(benchmark::State &state)
{
    double readSeconds = 0;
    double wireSeconds = 0;
    qsizetype requests = 0;
    for (auto _ : state) {
        ReadSetup setup;
        QString error;
        double seconds = 0;
        if (!setUp(setup, error, &seconds)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.SetIterationTime(seconds);
        readSeconds += seconds;
        wireSeconds += setup.wireSeconds;
        requests = setup.requests.size();
    }
    state.counters["requests"] = double(requests);
    state.counters["wire_s"] = wireSeconds / double(state.iterations());
    state.counters["read_over_wire"] = readSeconds / wireSeconds;
}

#ifdef TUNEXA_PATH
/// The designer's batch read of one node: Tunexa -read -usereturncode with the node
/// file, its argument database, the address and the port, from start to exit.
void BM_TunexaRead(benchmark::State &state)
{
    ReadSetup setup;
    QString error;
    if (!setUp(setup, error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    QTemporaryDir folder;
    const QString nodeFile = folder.filePath(QStringLiteral("node.ini"));
    setup.dictionary.SaveToFile(nodeFile);
    const ArgumentDataBaseFixture argumentDataBase;

    double runSeconds = 0;
    double startMs = 0;
    double endMs = 0;
    double turnaroundMs = 0;
    for (auto _ : state) {
        QProcess tunexa;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        tunexa.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        const qint64 startNs = DevsimExchanges::monotonicNs();
        tunexa.start(qEnvironmentVariable("BENCH_TUNEXA", QStringLiteral(TUNEXA_PATH)),
                     {QStringLiteral("-read"), QStringLiteral("-usereturncode"), QStringLiteral("-argsbase"),
                      argumentDataBase.path(), QStringLiteral("-open"), nodeFile, QStringLiteral("-node"),
                      QStringLiteral("3"), QStringLiteral("-bus"), QStringLiteral("2"), QStringLiteral("-ctrlr"),
                      QStringLiteral("1"), QStringLiteral("-port"), setup.devsim.slavePath(),
                      QStringLiteral("-baudrate"), QString::number(kBaud)});
        if (!tunexa.waitForFinished(600000) || tunexa.exitStatus() != QProcess::NormalExit || tunexa.exitCode() != 0) {
            state.SkipWithError(qPrintable(QStringLiteral("Tunexa ended with %1: %2")
                                               .arg(tunexa.exitCode())
                                               .arg(QString::fromLocal8Bit(tunexa.readAllStandardError()))));
            return;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        const qint64 endNs = DevsimExchanges::monotonicNs();
        state.SetIterationTime(seconds);
        runSeconds += seconds;

        // Where the time went, on devsim's clock: from the start to the first request,
        // the exchanges, and from the last answer to the exit.
        const QString log = setup.devsim.logText();
        const qint64 originNs = DevsimExchanges::clockOriginNs(log);
        const QList<DevsimExchange> run = DevsimExchanges::parse(log).last(setup.requests.size());
        startMs += (double(originNs) + run.first().requestMs * 1e6 - double(startNs)) / 1e6;
        endMs += (double(endNs) - double(originNs) - run.last().answerMs * 1e6) / 1e6;
        turnaroundMs += DevsimExchanges::quantile(DevsimExchanges::turnaroundsMs(run), 0.5);
    }
    const double runs = double(state.iterations());
    state.counters["requests"] = double(setup.requests.size());
    state.counters["wire_s"] = setup.wireSeconds;
    state.counters["run_over_wire"] = runSeconds / (setup.wireSeconds * runs);
    state.counters["start_ms"] = startMs / runs;
    state.counters["end_ms"] = endMs / runs;
    state.counters["turnaround_ms"] = turnaroundMs / runs;
}
#endif

} // namespace

BENCHMARK(BM_DictionaryRead)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();
#ifdef TUNEXA_PATH
BENCHMARK(BM_TunexaRead)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();
#endif
