#pragma once
// What a structure window's list and info panel say about a node, and the address
// every text of the designer shows. Everything is computed from the node when asked,
// so the list never keeps copies of names or addresses.

#include <QString>

class TAddrNode;

namespace NodeTexts {

/// The node's address in decimal; "?" while its node file gives none, since the
/// number its 8-bit field holds then names another device.
QString address(const TAddrNode &node);

/// The list's columns: name, address, type name, zones.
enum Column { NameColumn, AddressColumn, TypeColumn, ZonesColumn, ColumnCount };

/// The text of a column. The tile view puts "Vivor:  " before the address and
/// "Зона:  " or "Зоны:  " before the zones; a node without zone entry shows no zones.
QString caption(const TAddrNode &node, int column, bool tileView);
/// Lines of a tile, the name's included: 4 for a node with a zone entry, else 3.
/// Line n shows column n.
int tileDetailCount(const TAddrNode &node);
/// The tool tip of a list item, as plain text with line feeds.
QString hint(const TAddrNode &node);
/// The info panel's rich text for the selection: `node` is the one selected node
/// when `selectedCount` is 1. Node texts are escaped; the bold tag of a single node's
/// text stays open, as the panel has always written it.
QString infoPanel(int selectedCount, const TAddrNode *node);

} // namespace NodeTexts
