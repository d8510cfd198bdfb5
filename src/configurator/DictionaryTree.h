#pragma once
// Which elements of a dictionary the configurator's object tree shows, and the texts
// its nodes carry. Objects 0x2000 to 0x5FFF that are not hidden become the object
// nodes in file order; their sub-indices other than 0 (the count) and 255 (the
// structure), unless hidden, become their children. The device operations work on
// exactly these nodes.

#include <QString>

#include <vector>

class TDictionary;
class TElement;
class TIndex;
class TSub;

namespace DictionaryTree {

bool isShownObject(const TIndex &object);
bool isShownSub(const TSub &sub);
/// The object nodes in tree order.
std::vector<TIndex *> shownObjects(const TDictionary &dictionary);
/// The sub-index nodes of an object in tree order.
std::vector<TSub *> shownSubs(const TIndex &object);

/// A node's caption: ParameterName + ":" + UserText for an object, the
/// ParameterName for a sub-index.
QString caption(const TElement &element);
/// The object column of a message about a node: its caption, for a sub-index the
/// caption of its object, " \ " and its own.
QString objectColumn(const TDictionary &dictionary, const TElement &element);
/// An element's name in messages about its value: the ParameterName, for a sub-index
/// the object's ParameterName, " \ " and its own.
QString parameterPath(const TDictionary &dictionary, const TElement &element);

} // namespace DictionaryTree
