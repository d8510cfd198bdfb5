#pragma once
// The rows of a grid that shows a message log under its header row. The grid always
// keeps one row under the header: the first message fills row 1, each later one adds
// a row, and a cleared log leaves the header and one empty row.

class GridSurface;

namespace LogGridRows {

/// The row the next message goes into, added when the log already holds one.
int next(GridSurface &grid, bool logEmpty);
/// Back to the header and one empty row.
void clear(GridSurface &grid);

} // namespace LogGridRows
