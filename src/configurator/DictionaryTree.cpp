/*
 * Decides tree visibility by index range, by reserved sub-index numbers and by the Hidden flag. It
 * composes node texts and finds a sub-index's object through its ParentIndex.
 */
#include "configurator/DictionaryTree.h"

#include "dictionary/DictionaryConstants.h"
#include "dictionary/TDictionary.h"

namespace DictionaryTree {

namespace {

// Both bounds are inclusive: 0x2000 and 0x5FFF can be shown, while 0x1FFF and 0x6000 never are.
constexpr quint16 kFirstShownIndex = 0x2000;
constexpr quint16 kLastShownIndex = 0x5FFF;
constexpr quint8 kCountSub = 0;
constexpr quint8 kStructureSub = 0xFF;
const QString kPathSeparator = QStringLiteral(" \\ ");

const TIndex *parentOf(const TDictionary &dictionary, const TElement &element)
{
    // An object has no parent, so its texts are its own alone.
    if (element.ElementKind == Dictionary::kObjectElement)
        return nullptr;
    return dictionary.FindIndex(static_cast<const TSub &>(element).ParentIndex);
}

} // namespace

bool isShownObject(const TIndex &object)
{
    return object.IndexNumber >= kFirstShownIndex && object.IndexNumber <= kLastShownIndex && !object.Hidden;
}

bool isShownSub(const TSub &sub)
{
    return sub.SubIndex != kCountSub && sub.SubIndex != kStructureSub && !sub.Hidden;
}

std::vector<TIndex *> shownObjects(const TDictionary &dictionary)
{
    std::vector<TIndex *> objects;
    for (const auto &object : dictionary.Indices)
        if (isShownObject(*object))
            objects.push_back(object.get());
    return objects;
}

std::vector<TSub *> shownSubs(const TIndex &object)
{
    std::vector<TSub *> subs;
    for (const auto &sub : object.Subs)
        if (isShownSub(*sub))
            subs.push_back(sub.get());
    return subs;
}

QString caption(const TElement &element)
{
    if (element.ElementKind == Dictionary::kObjectElement)
        return element.ParameterName + u':' + element.UserText;
    return element.ParameterName;
}

QString objectColumn(const TDictionary &dictionary, const TElement &element)
{
    const TIndex *parent = parentOf(dictionary, element);
    return parent ? caption(*parent) + kPathSeparator + caption(element) : caption(element);
}

QString parameterPath(const TDictionary &dictionary, const TElement &element)
{
    const TIndex *parent = parentOf(dictionary, element);
    return parent ? parent->ParameterName + kPathSeparator + element.ParameterName : element.ParameterName;
}

} // namespace DictionaryTree
