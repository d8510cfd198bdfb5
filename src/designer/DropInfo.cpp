#include "designer/DropInfo.h"

namespace {

/// The point comes before the item when read line by line: in a row above the
/// item's, or in its row left of its middle (above its middle, top to bottom).
bool comesBefore(const QPoint &point, const QRect &item, bool sideways)
{
    if (!sideways)
        return point.y() < item.center().y();
    return point.y() < item.top() || (point.y() <= item.bottom() && point.x() < item.center().x());
}

} // namespace

DropInfo dropInsertPlace(const std::vector<QRect> &items, const QPoint &point, bool sideways)
{
    DropInfo place;
    int last = -1;
    for (int row = 0; row < int(items.size()); ++row) {
        const QRect &item = items[std::size_t(row)];
        if (!item.isValid())
            continue;
        if (comesBefore(point, item, sideways)) {
            // Right of the last item of a row, the mark stands after it, where the
            // point is, rather than before the first item of the next row.
            const bool besideThePrevious = sideways && last >= 0 && point.y() < item.top()
                                           && point.y() >= items[std::size_t(last)].top();
            place.insertRow = besideThePrevious ? last : row;
            place.insertKind = besideThePrevious ? DropInfo::After : DropInfo::Before;
            return place;
        }
        last = row;
    }
    // Below the last row, or after the last item in its row: at the end.
    if (last >= 0) {
        place.insertRow = last;
        place.insertKind = DropInfo::After;
    }
    return place;
}

TAddrNode *GetDropInsertNode(const DropInfo &info, const std::vector<TAddrNode *> &rows)
{
    if (info.insertRow < 0 || info.insertRow >= int(rows.size()))
        return nullptr;
    switch (info.insertKind) {
    case DropInfo::Before:
        return rows[std::size_t(info.insertRow)];
    case DropInfo::After:
        return info.insertRow + 1 < int(rows.size()) ? rows[std::size_t(info.insertRow + 1)] : nullptr;
    default:
        return nullptr;
    }
}
