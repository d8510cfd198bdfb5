#pragma once
// Columns of a grid wide enough for the texts they show in the grid's own font: the
// widths of a form were chosen for a smaller font than a Linux desktop's.

#include <QStringList>

class TMultiGrid;

namespace GridColumnFit {

/// Widens the column, where needed, so that the widest of the texts fits beside the
/// cell's margins; a column that is wide enough keeps its width.
void widenFor(TMultiGrid &grid, int col, const QStringList &texts);

} // namespace GridColumnFit
