/*
 * Keeps the message objects in Items and writes each one into the grid through GridSurface, where
 * LogGridRows decides the row. Add and Clear keep Items and the grid rows in step.
 */
#include "journal/TMsgsList.h"

#include "controls/GridSurface.h"
#include "controls/LogGridRows.h"
#include "controls/TMultiCell.h"
#include "platform/DateTimeText.h"
#include "platform/MessageKind.h"

namespace chronika {

namespace {

// Column order of the message grid.
constexpr int kTimeColumn = 0;
constexpr int kKindColumn = 1;
constexpr int kTextColumn = 2;

} // namespace

// Only the kind and text headers are written; the time column's header cell is left as it is.
TMsgsList::TMsgsList(GridSurface *grid) : Grid(grid)
{
    Grid->Cells(kKindColumn, 0)->SetText(QStringLiteral("Тип"));
    Grid->Cells(kTextColumn, 0)->SetText(QStringLiteral("Сообщение"));
}

void TMsgsList::Add(quint8 kind, const QString &text)
{
    // Must run before push_back, because Items.empty() tells LogGridRows whether this is the first
    // message.
    const int row = LogGridRows::next(*Grid, Items.empty());
    Items.push_back(std::make_unique<TEditorMsg>(kind, text));

    // The first message of the run fixes the process's long time format.
    DateTimeText::setLongTimeFormat(QStringLiteral("hh:nn"));
    // "tt" renders Clock() in the long time format set just above.
    Grid->Cells(kTimeColumn, row)->SetText(DateTimeText::format(QStringLiteral("tt"), Clock()));
    TMultiCell *kindCell = Grid->Cells(kKindColumn, row);
    kindCell->SetFontColor(messageKindColour(kind));
    kindCell->SetText(messageKindText(kind));
    Grid->Cells(kTextColumn, row)->SetText(text);

    // Every cell of the new row is set to left alignment and read-only.
    for (int col = 0; col < Grid->ColCount(); ++col) {
        TMultiCell *cell = Grid->Cells(col, row);
        cell->SetAlignmentH(mahLeft);
        cell->SetAlignmentV(mavCenter);
        cell->SetReadOnly(true);
    }
    Grid->SetCurrentRow(row);
}

void TMsgsList::Clear()
{
    Items.clear();
    LogGridRows::clear(*Grid);
}

bool TMsgsList::CanSelectCell(int col, int row) const
{
    const TMultiCell *cell = Grid->Cells(col, row);
    // Cells may return null; the header row 0 is never selectable.
    return row > 0 && cell && !cell->Text().isEmpty();
}

int TMsgsList::MessageColumnWidth(int clientWidth, int timeWidth, int kindWidth)
{
    // Example: a client width of 800 with time 36 and kind 85 gives 676.
    return clientWidth - timeWidth - kindWidth - 3;
}

} // namespace chronika
