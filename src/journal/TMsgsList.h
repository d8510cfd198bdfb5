#pragma once
// The reader's message log: the messages in the order added, each shown in one
// row of the message grid (time "hh:nn", kind, text). The grid always keeps one
// row under its header, so the first message fills row 1 and each later one adds
// a row; the newest row is made current. Messages are never written to a file.

#include "journal/TEditorMsg.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <vector>

class GridSurface;

namespace chronika {

class TMsgsList
{
public:
    /// Writes the header texts: column 1 "Тип", column 2 "Сообщение".
    explicit TMsgsList(GridSurface *grid);
    TMsgsList(const TMsgsList &) = delete;
    TMsgsList &operator=(const TMsgsList &) = delete;

    void Add(quint8 kind, const QString &text);
    /// Deletes every message; the grid keeps its header and one empty row.
    void Clear();

    int Count() const { return int(Items.size()); }
    const TEditorMsg &Item(int index) const { return *Items[std::size_t(index)]; }

    /// Whether the user may select a cell of the log: not in the header row and not empty.
    bool CanSelectCell(int col, int row) const;
    /// The width of the message column that fills the grid's client width.
    static int MessageColumnWidth(int clientWidth, int timeWidth, int kindWidth);

    /// The time written beside each message; the machine's clock unless a test sets another.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

private:
    std::vector<std::unique_ptr<TEditorMsg>> Items;
    GridSurface *Grid;
};

} // namespace chronika
