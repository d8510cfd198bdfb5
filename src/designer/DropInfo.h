#pragma once
// Where the last drop on a structure window's list went: the item under the
// cursor and the insert mark beside the nearest item. Rows are the list's rows,
// -1 for none.

#include <QPoint>
#include <QRect>

#include <vector>

class TAddrNode;

struct DropInfo
{
    enum InsertKind { NoInsert = 0, Before = 1, After = 2, Header = 3 };

    int targetRow = -1;
    int insertRow = -1;
    InsertKind insertKind = NoInsert;
};

/// Where a drop at the point beside the items goes: in front of the first item the
/// point comes before in reading order, else after the last item. `items` are the
/// items' rectangles in list order; `sideways`: they flow left to right in rows
/// (icons, tiles), else top to bottom. Only insertRow and insertKind are set; no
/// items, no insert mark.
DropInfo dropInsertPlace(const std::vector<QRect> &items, const QPoint &point, bool sideways);

/// The node a drop beside the items goes in front of: the insert mark's item for
/// "before", the item following it for "after"; null (the end of the list) when
/// there is no mark, the mark follows the last item, or the kind is another.
TAddrNode *GetDropInsertNode(const DropInfo &info, const std::vector<TAddrNode *> &rows);
