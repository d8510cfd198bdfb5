#include "configurator/windows/MessagesGrid.h"

#include "controls/TMultiGrid.h"

namespace tunexa {

MessagesGrid::MessagesGrid(TMultiGrid *grid) : m_grid(grid)
{
    m_grid->SetColCount(int(TMsgsList::kHeaders.size()));
    m_grid->SetFixedRows(1);
    m_grid->SetRowCount(2);
    for (int col = 0; col < m_grid->ColCount(); ++col)
        m_grid->Cells(col, 0)->SetText(TMsgsList::kHeaders[std::size_t(col)]);
}

void MessagesGrid::messageAdded(int, const TEditorMsg &message, const QString &time)
{
    // After a clear the one empty row takes the first message.
    if (!m_empty)
        m_grid->SetRowCount(m_grid->RowCount() + 1);
    m_empty = false;
    const int row = m_grid->RowCount() - 1;
    const QString texts[] = {time, TMsgsList::KindText(message.Kind), message.Text, message.ObjectText};
    for (int col = 0; col < 4; ++col) {
        TMultiCell *cell = m_grid->Cells(col, row);
        cell->SetText(texts[col]);
        cell->SetAlignmentH(mahCenter);
        cell->SetAlignmentV(mavCenter);
        cell->SetReadOnly(true);
    }
    m_grid->Cells(1, row)->SetFontColor(TMsgsList::KindColour(message.Kind));
    m_grid->SelectCell(m_grid->Col(), row);
}

void MessagesGrid::messagesCleared()
{
    m_grid->SetRowCount(2);
    m_grid->Clear();
    m_empty = true;
}

} // namespace tunexa
