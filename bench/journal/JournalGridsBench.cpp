// From decoded records to filled grids, as the end of a read of two full
// controller journals: 16,380 fire and 16,380 main record replies decoded, merged
// into the composite journal and shown in the three journal grids (65,520 rows),
// with the event loop served every 20 rows as the reader does. Runs offscreen:
// build/bench/bench_journal_grids.

#include "ControllerRecords.h"
#include "devsim/JournalScenario.h"
#include "controls/MultiGridSurface.h"
#include "controls/TMultiGrid.h"
#include "journal/JournalGrid.h"
#include "journal/MergeLogs.h"
#include "journal/TDataTransfer.h"
#include "journal/TGridStyle.h"
#include "journal/TLog.h"
#include "journal/TLogReaderType2.h"
#include "platform/Progress.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Records per journal. The fire and main grids get 16,380 data rows each and the composite grid
// gets 32,760, which is the 65,520 the run expects.
constexpr int kRecords = 16380;

/// Replies of 2623.03 for a full journal of records of several kinds, newest first.
QStringList replies(int minuteOffset)
{
    // The index runs from 16,379 down to 0, so reply 0 carries record 16,379. Each reply is the
    // fixed prefix followed by the record's data as the scenario encodes it. The fire journal uses
    // offset 0 and the main journal uses 1.
    QStringList result;
    for (int i = kRecords - 1; i >= 0; --i)
        result.append(QStringLiteral("0105000026230310")
                      + JournalScenario::controllerRecordData(ControllerRecords::record(i, minuteOffset)));
    return result;
}

// Appends one decoded record per reply, in reply order. DecodeRecord returns an owning pointer;
// release() gives that ownership up, so the log receives the bare pointer.
void decode(const TLogReaderType2 &reader, const QStringList &replies, TLog &log)
{
    for (const QString &reply : replies) {
        // The index, subIndex and length out values are parsed but never read. Only the data part
        // goes to the decoder.
        quint16 index = 0;
        quint8 subIndex = 0;
        quint8 length = 0;
        QString data;
        chronika::TDataTransfer::ParseReply(reply, index, subIndex, length, data);
        log.Add(reader.DecodeRecord(data).release());
    }
}

// Each grid has five columns and one fixed header row, which is why the row total later subtracts
// 3. The window must already have a layout, or layout() yields no object to add to.
TMultiGrid *journalGrid(QWidget *window)
{
    auto *grid = new TMultiGrid(window);
    grid->SetColCount(5);
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    grid->SetDefaultRowHeight(18);
    grid->SetReadOnly(true);
    window->layout()->addWidget(grid);
    return grid;
}

void BM_DecodedRecordsToThreeGrids(benchmark::State &state)
{
    // The reader has no transfer and no events file. It is used only to decode, with events
    // registered by hand below.
    TLogReaderType2 reader(nullptr, QString());
    const QStringList types = {"Fire", "Attention", "Failure", "Restore", "Service", "Other"};
    // Registers the 128 codes "00" to "7F" as upper-case hex with the six kinds in turn. For
    // example, code 13 becomes key "0D" with kind types[13 % 6] = "Attention".
    for (int code = 0; code < 128; ++code)
        reader.Events->Add(QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper(),
                           new TEvent(types[code % types.size()], QStringLiteral("Событие %1").arg(code)));
    const TGridStyle style(QStringLiteral(DATA_DIR "/MainGridStyle.ini"));
    // Replies are built once outside the measured loop, so only decoding, merging and filling are
    // timed.
    const QStringList fireReplies = replies(0);
    const QStringList mainReplies = replies(1);
    NullProgress progress;
    const bool cancel = false;

    int rows = 0;
    for (auto _ : state) {
        // Creating, laying out and showing the window is paused. processEvents lets the first
        // layout and paint finish before timing resumes.
        state.PauseTiming();
        QWidget window;
        new QVBoxLayout(&window);
        const std::array<TMultiGrid *, 3> grids = {journalGrid(&window), journalGrid(&window), journalGrid(&window)};
        window.resize(960, 640);
        window.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        // The logs are local to the iteration, so each pass starts from empty journals.
        TLog fire(QStringLiteral("Журнал пожаров"));
        TLog main(QStringLiteral("Основной журнал"));
        TLog composite(QStringLiteral("Составной журнал"));
        decode(reader, fireReplies, fire);
        decode(reader, mainReplies, main);
        // The merge needs both journals decoded first; it fills the composite from fire and main.
        MergeLogs(fire, main, composite, cancel, progress);
        MultiGridSurface fireGrid(grids[0]);
        MultiGridSurface mainGrid(grids[1]);
        MultiGridSurface compositeGrid(grids[2]);
        JournalGrid::FillGrid(fire, fireGrid, cancel, style, progress);
        JournalGrid::FillGrid(main, mainGrid, cancel, style, progress);
        JournalGrid::FillGrid(composite, compositeGrid, cancel, style, progress);
        // Pending repaints of the filled grids are served inside the timed part.
        QCoreApplication::processEvents();
        // Subtracts the header row of each of the three grids. Only the last iteration's count is
        // kept.
        rows = grids[0]->RowCount() + grids[1]->RowCount() + grids[2]->RowCount() - 3;

        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    // kIsRate divides the total rows of all iterations by the elapsed time.
    state.counters["rows_per_s"] =
        benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Three repetitions of one iteration each, because every iteration builds a fresh window.
BENCHMARK(BM_DecodedRecordsToThreeGrids)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
