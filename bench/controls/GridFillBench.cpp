// Filling the journal reader's three grids: 16,380 events each, five columns,
// every cell with its own colours, rows added one at a time through the grid's
// public interface with the event loop served every 20 rows, as the reader does
// while it reads. Runs offscreen: build/bench/bench_controls.

#include "controls/TMultiGrid.h"

#include <QApplication>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <array>
#include <malloc.h>
#include <memory>

namespace {

constexpr int kEvents = 16380;
constexpr int kColumns = 5;
constexpr int kGrids = 3;

// Heap in use (small blocks and mapped ones): what the grids hold, whether or not
// the allocator has returned freed pages.
double heapMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void fillGrid(TMultiGrid *grid, int gridIndex)
{
    static const std::array<QString, 4> kinds = {QStringLiteral("Пожар"), QStringLiteral("Неисправность"),
                                                 QStringLiteral("Норма"), QStringLiteral("Внимание")};
    static const std::array<quint32, 4> backs = {0x00C0C0FF, 0x0080FFFF, 0x00FFFFFF, 0x00C0FFC0};
    grid->SetColCount(kColumns);
    grid->SetRowCount(1);
    const QStringList header{QStringLiteral("№"), QStringLiteral("Время"), QStringLiteral("Событие"),
                             QStringLiteral("Адрес"), QStringLiteral("Зона")};
    for (int col = 0; col < kColumns; ++col)
        grid->Cells(col, 0)->SetText(header[col]);
    for (int event = 0; event < kEvents; ++event) {
        const int row = grid->RowCount();
        grid->SetRowCount(row + 1);
        const int kind = (event + gridIndex) % 4;
        const QString texts[kColumns] = {
            QString::number(event + 1),
            QStringLiteral("%1.12.2026 %2:%3:%4")
                .arg(1 + event % 28, 2, 10, QLatin1Char('0'))
                .arg(event / 3600 % 24, 2, 10, QLatin1Char('0'))
                .arg(event / 60 % 60, 2, 10, QLatin1Char('0'))
                .arg(event % 60, 2, 10, QLatin1Char('0')),
            kinds[kind] + QStringLiteral(" в зоне ") + QString::number(event % 64),
            QStringLiteral("%1.%2.%3").arg(1 + event % 8).arg(1 + event % 4).arg(1 + event % 127),
            QString::number(event % 64),
        };
        for (int col = 0; col < kColumns; ++col) {
            TMultiCell *cell = grid->Cells(col, row);
            cell->SetText(texts[col]);
            cell->SetBackColor(backs[kind]);
            cell->SetFontColor(kind == 0 ? WinColor::clRed : WinColor::clBlack);
        }
        if (event % 20 == 19)
            QCoreApplication::processEvents();
    }
}

void BM_FillThreeJournalGrids(benchmark::State &state)
{
    double grownMb = 0;
    for (auto _ : state) {
        const double before = heapMb();
        auto window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        std::array<TMultiGrid *, kGrids> grids{};
        for (auto &grid : grids) {
            grid = new TMultiGrid(window.get());
            layout->addWidget(grid);
        }
        window->resize(900, 700);
        window->show();
        QCoreApplication::processEvents();
        for (int i = 0; i < kGrids; ++i)
            fillGrid(grids[i], i);
        QCoreApplication::processEvents();
        grownMb = heapMb() - before;
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["cells"] = double(kGrids) * kEvents * kColumns;
    state.counters["heap_MB"] = grownMb;
}

BENCHMARK(BM_FillThreeJournalGrids)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
