/*
 * Constructs a sub-index element that keeps its own number and its parent object's index.
 */
#include "dictionary/TSub.h"

#include "dictionary/DictionaryConstants.h"

TSub::TSub(quint8 subIndex, quint16 parentIndex)
    : TElement(Dictionary::kSubIndexElement)
    , SubIndex(subIndex)
    , ParentIndex(parentIndex)
{
}

TSub::~TSub() = default;
