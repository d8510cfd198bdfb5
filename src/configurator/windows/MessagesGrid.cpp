/*
 * Mirrors the message list in a multi-grid: a fixed header row holds the list's column titles, and
 * each added message fills the next row, which then becomes current.
 */
#include "configurator/windows/MessagesGrid.h"

#include "controls/LogGridRows.h"
#include "controls/TMultiGrid.h"
#include "platform/MessageKind.h"

namespace tunexa {

MessagesGrid::MessagesGrid(TMultiGrid *grid) : m_grid(grid)
{
    grid->SetColCount(int(TMsgsList::kHeaders.size()));
    grid->SetFixedRows(1);
    // Two rows, so one empty data row stands under the header before any message; the empty flag
    // is passed with the grid to pick the next row.
    grid->SetRowCount(2);
    for (int col = 0; col < m_grid.ColCount(); ++col)
        m_grid.Cells(col, 0)->SetText(TMsgsList::kHeaders[std::size_t(col)]);
}

void MessagesGrid::messageAdded(int, const TEditorMsg &message, const QString &time)
{
    const int row = LogGridRows::next(m_grid, m_empty);
    m_empty = false;
    const QString texts[] = {time, messageKindText(message.Kind), message.Text, message.ObjectText};
    for (int col = 0; col < 4; ++col) {
        TMultiCell *cell = m_grid.Cells(col, row);
        cell->SetText(texts[col]);
        cell->SetAlignmentH(mahCenter);
        cell->SetAlignmentV(mavCenter);
        cell->SetReadOnly(true);
    }
    // Only the kind column is coloured, by the message's kind.
    m_grid.Cells(1, row)->SetFontColor(messageKindColour(message.Kind));
    m_grid.SetCurrentRow(row);
}

void MessagesGrid::messagesCleared()
{
    LogGridRows::clear(m_grid);
    m_empty = true;
}

} // namespace tunexa
