#include "controls/GridColumnFit.h"

#include "controls/TMultiGrid.h"

#include <QFontMetrics>

#include <algorithm>

namespace GridColumnFit {

void widenFor(TMultiGrid &grid, int col, const QStringList &texts)
{
    const QFontMetrics metrics(grid.font());
    // The cell's inner margins on both sides, and the grid lines.
    const int margin = 2 * grid.IndentH() + 6;
    int width = grid.ColWidths(col);
    for (const QString &text : texts)
        width = std::max(width, metrics.horizontalAdvance(text) + margin);
    grid.SetColWidths(col, width);
}

} // namespace GridColumnFit
