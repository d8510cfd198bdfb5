// The journal reader as its user meets it: the real main window reads both journals
// of a controller from the simulated device paced at 115200 baud, through the read
// wizard (answered with the count), to the three filled grids. Beside it, for the
// same records on the same line: the reader's own request layer without any window,
// and a minimal requester (plain write, poll and read on the line) that shows what
// the line, the device and the kernel take without our code.
//
// Each run reports:
//   read_over_wire   the records' read time over the bytes' time on the wire
//   turnaround_ms    median time from an answer to the next request (devsim's clock:
//                    the client plus two trips through the kernel); _p90 the 90th
//   device_ms        median time devsim adds beyond the wire time of an exchange;
//                    _mean of both: what they add to the read time per exchange
//   display_s        the window only: "Визуализация данных" shown to progress closed
//   max_gap_*_ms     the window only: the longest the event loop went unserved while
//                    reading and while drawing (how long input could wait)
//   rss_MB           the window only: resident memory after the read, window open;
//                    _window_MB before the read, _journals_MB when the records were
//                    read and the grids not yet filled
//
// 1,000 records per journal by default; --full reads the full 2 x 16,380, and
// --records=N any other count (a short run under a profiler).
// Offscreen by default; QT_QPA_PLATFORM=xcb with DISPLAY draws on a real X server.

#include "ControllerRecords.h"
#include "support/DevsimExchanges.h"
#include "support/DevsimProcess.h"
#include "devsim/JournalScenario.h"
#include "controls/TMultiGrid.h"
#include "controls/TWinSpinEdit.h"
#include "dictionary/SerialFrame.h"
#include "dictionary/TConnection.h"
#include "journal/JournalObjects.h"
#include "journal/TDataTransfer.h"
#include "journal/TLog.h"
#include "journal/TLogReaderType2.h"
#include "journal/TProcessCtrl.h"
#include "journal/windows/TfrmMain.h"
#include "journal/windows/TfrmProgress.h"
#include "journal/windows/TfrmReadWizard.h"
#include "platform/DocumentOpener.h"
#include "platform/serial/SerialCapture.h"
#include "platform/serial/SystemSerialPort.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

namespace {

using namespace JournalObjects;

constexpr int kBaud = 115200;
constexpr int kQuickRecords = 1000;
const QString kAddress = QStringLiteral("05.00.00");

int recordsPerJournal()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--full")))
        return kType2RingSize;
    for (const QString &argument : arguments)
        if (argument.startsWith(QStringLiteral("--records=")))
            return std::clamp(argument.mid(10).toInt(), 1, kType2RingSize);
    return kQuickRecords;
}

/// Both journals full to the count (ControllerRecords), on a line paced at the baud rate.
QString scenario(int records)
{
    JournalScenario::Controller controller;
    controller.address = kAddress;
    for (int i = 0; i < records; ++i) {
        controller.fire.events.append(ControllerRecords::record(i, 0));
        controller.main.events.append(ControllerRecords::record(i, 1));
    }
    return JournalScenario::controllerScenario(controller) + QStringLiteral("wire-baud %1\n").arg(kBaud);
}

bool startDevice(DevsimProcess &devsim, int records, benchmark::State &state)
{
    if (devsim.start(scenario(records)))
        return true;
    state.SkipWithError(qPrintable(devsim.errorText()));
    return false;
}

/// The figures of the last records * 4 exchanges of the device's log: the records of
/// both journals, without the headers read before them.
void reportExchanges(benchmark::State &state, const DevsimProcess &devsim, int records, double readSeconds)
{
    QList<DevsimExchange> exchanges = DevsimExchanges::parse(devsim.logText());
    const qsizetype recordExchanges = qsizetype(records) * 4;
    if (exchanges.size() < recordExchanges) {
        state.SkipWithError(qPrintable(QStringLiteral("devsim logged %1 exchanges of %2")
                                           .arg(exchanges.size())
                                           .arg(recordExchanges)));
        return;
    }
    exchanges = exchanges.mid(exchanges.size() - recordExchanges);
    const double wireSeconds = DevsimExchanges::wireSeconds(exchanges, kBaud);
    const QList<double> turnarounds = DevsimExchanges::turnaroundsMs(exchanges);
    state.counters["records"] = 2.0 * records;
    state.counters["wire_s"] = wireSeconds;
    state.counters["read_s"] = readSeconds;
    state.counters["read_over_wire"] = readSeconds / wireSeconds;
    state.counters["turnaround_ms"] = DevsimExchanges::quantile(turnarounds, 0.5);
    state.counters["turnaround_ms_p90"] = DevsimExchanges::quantile(turnarounds, 0.9);
    state.counters["turnaround_ms_mean"] = DevsimExchanges::mean(turnarounds);
    const QList<double> device = DevsimExchanges::devicesMs(exchanges, kBaud);
    state.counters["device_ms"] = DevsimExchanges::quantile(device, 0.5);
    state.counters["device_ms_mean"] = DevsimExchanges::mean(device);
}

QString selectorRequest(quint8 journal, quint16 position)
{
    // Write 2623.01, 12 hex digits of selector data, on controller 5.
    return QStringLiteral("020500002623010C") + TLogReaderType2::SelectRecordData(journal, position);
}

// ---- the floor: a minimal requester ---------------------------------------------

class RawLine
{
public:
    explicit RawLine(const QString &path) : m_fd(::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY))
    {
        termios settings{};
        if (m_fd >= 0 && tcgetattr(m_fd, &settings) == 0) {
            cfmakeraw(&settings);
            tcsetattr(m_fd, TCSANOW, &settings);
        }
    }
    ~RawLine()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawLine(const RawLine &) = delete;
    RawLine &operator=(const RawLine &) = delete;

    bool isOpen() const { return m_fd >= 0; }

    /// Writes the request frame and reads up to the answer's end byte.
    bool exchange(const QString &text)
    {
        const QByteArray frame = SerialFrame::requestFrame(text + SerialFrame::checksum(text));
        if (::write(m_fd, frame.constData(), size_t(frame.size())) != frame.size())
            return false;
        char buffer[256];
        for (;;) {
            pollfd wait{m_fd, POLLIN, 0};
            if (::poll(&wait, 1, 2000) != 1)
                return false;
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            if (std::memchr(buffer, SerialFrame::kFrameEnd, size_t(n)))
                return true;
        }
    }

private:
    int m_fd;
};

void BM_MinimalRequester(benchmark::State &state)
{
    const int records = recordsPerJournal();
    for (auto _ : state) {
        DevsimProcess devsim;
        if (!startDevice(devsim, records, state))
            return;
        RawLine line(devsim.slavePath());
        if (!line.isOpen()) {
            state.SkipWithError("the line did not open");
            return;
        }
        const QString read = QStringLiteral("0105000026230310"); // read 2623.03, 16 bytes
        QElapsedTimer clock;
        clock.start();
        for (const quint8 journal : {kType2FireJournal, kType2MainJournal}) {
            for (int position = records; position >= 1; --position) {
                if (!line.exchange(selectorRequest(journal, quint16(position))) || !line.exchange(read)) {
                    state.SkipWithError("no answer");
                    return;
                }
            }
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        reportExchanges(state, devsim, records, seconds);
    }
}

// ---- the reader's request layer alone ----------------------------------------------

void BM_ReaderRequestLayer(benchmark::State &state)
{
    const int records = recordsPerJournal();
    for (auto _ : state) {
        DevsimProcess devsim;
        if (!startDevice(devsim, records, state))
            return;
        SystemSerialPort port;
        port.setPortName(devsim.slavePath());
        port.setBaudRate(kBaud);
        SerialCapture capture(&port);
        chronika::TDataTransfer transfer(&capture);
        transfer.Ctrlr = 5;
        TLogReaderType2 reader(&transfer, QStringLiteral(DATA_DIR "/EventsType2.ini"));
        TLog fire(QStringLiteral("fire"));
        TLog main(QStringLiteral("main"));
        const bool cancel = false;
        QElapsedTimer clock;
        clock.start();
        if (!reader.ReadFireEvents(&fire, quint16(records), cancel, quint16(records))
            || !reader.ReadMainEvents(&main, quint16(records), cancel, quint16(records))) {
            state.SkipWithError(qPrintable(transfer.Connection->GetError()));
            return;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        reportExchanges(state, devsim, records, seconds);
    }
}

// ---- the main window -----------------------------------------------------------------

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

/// When the progress window changes its stage (its caption), how much memory the
/// program held then, and when the window closes.
class ProgressWatch : public QObject
{
public:
    ProgressWatch(QWidget *progress, const QElapsedTimer &clock) : m_progress(progress), m_clock(clock)
    {
        progress->installEventFilter(this);
    }
    ~ProgressWatch() override { m_progress->removeEventFilter(this); }

    qint64 stageStartNs(const QString &caption) const { return m_stageStarts.value(caption, -1); }
    double stageStartMegabytes(const QString &caption) const { return m_stageMegabytes.value(caption, 0); }
    qint64 lastCloseNs() const { return m_lastClose; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_progress && event->type() == QEvent::WindowTitleChange) {
            m_stageStarts.insert(m_progress->windowTitle(), m_clock.nsecsElapsed());
            m_stageMegabytes.insert(m_progress->windowTitle(), residentMegabytes());
        }
        if (watched == m_progress && event->type() == QEvent::Hide)
            m_lastClose = m_clock.nsecsElapsed();
        return false;
    }

private:
    QWidget *m_progress;
    const QElapsedTimer &m_clock;
    QHash<QString, qint64> m_stageStarts;
    QHash<QString, double> m_stageMegabytes;
    qint64 m_lastClose = -1;
};

/// Turns of the event loop, seen through a fast timer: the longest pause between two
/// turns in a time span is the longest a key press or a click had to wait then.
class LoopTurns : public QObject
{
public:
    explicit LoopTurns(const QElapsedTimer &clock) : m_clock(clock)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { m_turns.append(m_clock.nsecsElapsed()); });
        m_timer.start();
    }

    double longestPauseMs(qint64 fromNs, qint64 toNs) const
    {
        qint64 longest = 0;
        qint64 previous = fromNs;
        for (const qint64 turn : m_turns) {
            if (turn <= fromNs)
                continue;
            longest = std::max(longest, std::min(turn, toNs) - previous);
            if (turn >= toNs)
                break;
            previous = turn;
        }
        return double(longest) / 1e6;
    }

private:
    const QElapsedTimer &m_clock;
    QTimer m_timer;
    QList<qint64> m_turns;
};

void BM_ReaderWindow(benchmark::State &state)
{
    const int records = recordsPerJournal();
    const QString readCaption = QStringLiteral("Чтение журналов событий");
    const QString drawCaption = QStringLiteral("Визуализация данных");
    for (auto _ : state) {
        DevsimProcess devsim;
        if (!startDevice(devsim, records, state))
            return;
        chronika::TProcessCtrl processCtrl;
        RecordingDocumentOpener opener;
        chronika::TfrmMain window(processCtrl, opener,
                                  {"-type", "2", "-ctrlr", "5", "-bus", "0", "-node", "0", "-port", devsim.slavePath(),
                                   "-baudrate", QString::number(kBaud), "-dir", DATA_DIR, "/dir"});
        window.show();
        QCoreApplication::processEvents();

        QElapsedTimer clock;
        clock.start();
        ProgressWatch progress(window.Progress(), clock);
        LoopTurns turns(clock);
        QTimer wizardAnswer;
        QObject::connect(&wizardAnswer, &QTimer::timeout, &window, [&] {
            if (window.Wizard()->isVisible()) {
                window.Wizard()->wseCount->SetValue(records);
                window.Wizard()->btnOk->click();
            }
        });
        wizardAnswer.start(5);

        const double windowMegabytes = residentMegabytes();
        window.mnuMain_ReadLogs->trigger();
        wizardAnswer.stop();
        const double readMegabytes = residentMegabytes();
        const qint64 readStart = progress.stageStartNs(readCaption);
        const qint64 drawStart = progress.stageStartNs(drawCaption);
        const qint64 drawEnd = progress.lastCloseNs();
        const int rows = window.mgdFireLog->RowCount() + window.mgdMainLog->RowCount()
                         + window.mgdCommonLog->RowCount() - 3;
        if (readStart < 0 || drawStart < 0 || drawEnd < drawStart || rows != 4 * records) {
            state.SkipWithError(qPrintable(QStringLiteral("the read did not show %1 rows, but %2")
                                               .arg(4 * records)
                                               .arg(rows)));
            return;
        }
        const double readSeconds = double(drawStart - readStart) / 1e9;
        state.SetIterationTime(double(drawEnd - readStart) / 1e9);
        reportExchanges(state, devsim, records, readSeconds);
        state.counters["display_s"] = double(drawEnd - drawStart) / 1e9;
        state.counters["max_gap_read_ms"] = turns.longestPauseMs(readStart, drawStart);
        state.counters["max_gap_draw_ms"] = turns.longestPauseMs(drawStart, drawEnd);
        state.counters["rss_MB"] = readMegabytes;
        state.counters["rss_window_MB"] = windowMegabytes;
        state.counters["rss_journals_MB"] = progress.stageStartMegabytes(drawCaption);
    }
}

} // namespace

BENCHMARK(BM_MinimalRequester)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_ReaderRequestLayer)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_ReaderWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
