// A dictionary read of 500 requests from the simulated device, which answers at the
// pace of a 115200 baud line (each answer waits as long as the request and the answer
// take on the wire). Reports the whole read time over the bytes' wire time: what the
// configurator adds to the line's own time, 1.00 being nothing at all.

#include "support/DevsimProcess.h"
#include "platform/NumberText.h"
#include "platform/serial/SerialCapture.h"
#include "platform/serial/SystemSerialPort.h"
#include "dictionary/TDataTransfer.h"
#include "dictionary/TDictionary.h"

#include <QCoreApplication>
#include <QElapsedTimer>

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

void BM_DictionaryRead(benchmark::State &state)
{
    TDictionary dictionary;
    QString scenario;
    buildDevice(dictionary, scenario);
    DevsimProcess devsim;
    if (!devsim.start(scenario)) {
        state.SkipWithError(qPrintable(devsim.errorText()));
        return;
    }
    SystemSerialPort port;
    port.setPortName(devsim.slavePath());
    port.setBaudRate(kBaud);
    SerialCapture capture(&port);
    tunexa::TDataTransfer transfer(&capture, &dictionary);
    transfer.Controller = 1;
    transfer.Bus = 2;
    transfer.Node = 3;
    QStringList requests;
    for (int i = 0; i < dictionary.IndexCount(); ++i)
        transfer.AddReadRequests(dictionary.GetIndex(i), requests);

    const bool cancel = false;
    double readSeconds = 0;
    double wireSeconds = 0;
    for (auto _ : state) {
        QStringList replies;
        QElapsedTimer clock;
        clock.start();
        if (!transfer.ReadList(requests, replies, &cancel)) {
            state.SkipWithError(qPrintable(transfer.Connection->GetError()));
            return;
        }
        readSeconds += double(clock.nsecsElapsed()) / 1e9;
        qint64 bytes = 0;
        for (const QString &text : requests + replies)
            bytes += text.size() + kFrameOverhead;
        wireSeconds += double(bytes) * kBitsPerByte / kBaud;
    }
    state.counters["requests"] = double(requests.size());
    state.counters["wire_s"] = wireSeconds / double(state.iterations());
    state.counters["read_over_wire"] = readSeconds / wireSeconds;
}

} // namespace

BENCHMARK(BM_DictionaryRead)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
