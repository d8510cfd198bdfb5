#pragma once
// Shows the configurator's message log in the main window's grid: a header row
// ("", "Тип", "Сообщение", "Объект"), then one row per message with its time, its
// kind in the kind's colour, its text and its object, all centred and read-only.
// The newest message becomes the current row.

#include "configurator/TMsgsList.h"
#include "controls/MultiGridSurface.h"

class TMultiGrid;

namespace tunexa {

class MessagesGrid : public MessageLogView
{
public:
    /// Sets the grid up (4 columns, one fixed row) and writes the header.
    explicit MessagesGrid(TMultiGrid *grid);

    void messageAdded(int index, const TEditorMsg &message, const QString &time) override;
    void messagesCleared() override;

private:
    MultiGridSurface m_grid;
    bool m_empty = true;
};

} // namespace tunexa
