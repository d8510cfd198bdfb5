// 1,000 read requests through the serial link against the simulated device over a
// pseudo-terminal. Reports requests per second and the mean time per request
// beyond the device's own answer time (framing, writing, the wait, the check).

#include "support/DevsimProcess.h"
#include "platform/serial/SerialCapture.h"
#include "platform/serial/SystemSerialPort.h"
#include "dictionary/TConnection.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRequests = 1000;

void BM_ReadRequests(benchmark::State &state)
{
    const int answerTimeMs = int(state.range(0));
    DevsimProcess devsim;
    if (!devsim.start(QStringLiteral("answer-time %1\nobject 00.0A.0B 2001.00 2A\n").arg(answerTimeMs))) {
        state.SkipWithError(qPrintable(devsim.errorText()));
        return;
    }
    SystemSerialPort port;
    port.setPortName(devsim.slavePath());
    port.setBaudRate(115200);
    SerialCapture capture(&port);
    TConnection link(&capture, LinkVariant::configurator());
    if (!link.Open()) {
        state.SkipWithError("the port did not open");
        return;
    }
    const bool cancel = false;
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kRequests; ++i) {
            if (!link.SendRequest(QStringLiteral("01000A0B20010001"), &cancel)) {
                state.SkipWithError(qPrintable(link.GetError()));
                return;
            }
        }
        seconds += double(clock.nsecsElapsed()) / 1e9;
    }
    const double requests = double(kRequests) * double(state.iterations());
    state.counters["requests_per_s"] = requests / seconds;
    state.counters["ms_beyond_answer"] = seconds * 1000.0 / requests - answerTimeMs;
}

} // namespace

BENCHMARK(BM_ReadRequests)->Arg(0)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
