#pragma once
// The four ways a structure window's list shows its nodes.

#include <optional>

enum class ListViewStyle {
    Icons, ///< large icons with the name below; the view at start
    List,  ///< small icons in columns; not offered in the menus
    Table, ///< the report table with its four columns
    Tile,  ///< large icon beside the name and three or four detail lines
};

/// The view the view button moves on to: icons -> table -> tiles -> icons. From the
/// list view it moves nowhere.
std::optional<ListViewStyle> nextListViewStyle(ListViewStyle current);
