/*
 * Cycles through the three offered views; the List style has no successor, so it yields nullopt.
 */
#include "designer/ListViewStyle.h"

std::optional<ListViewStyle> nextListViewStyle(ListViewStyle current)
{
    switch (current) {
    case ListViewStyle::Icons:
        return ListViewStyle::Table;
    case ListViewStyle::Table:
        return ListViewStyle::Tile;
    case ListViewStyle::Tile:
        return ListViewStyle::Icons;
    case ListViewStyle::List:
        break;
    }
    return std::nullopt;
}
