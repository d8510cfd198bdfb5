/*
 * Owns an object's sub-indices through unique pointers in Subs. Each new TSub records this
 * object's IndexNumber as its parent, and GetSub reads them back by insertion position.
 */
#include "dictionary/TIndex.h"

#include "dictionary/DictionaryConstants.h"

TIndex::TIndex(quint16 indexNumber, quint8 category)
    : TElement(Dictionary::kObjectElement)
    , IndexNumber(indexNumber)
    , Category(category)
{
}

TIndex::~TIndex()
{
    ClearSubs();
}

TSub *TIndex::AddSub(quint8 subIndex)
{
    // The TSub lives on the heap, so the returned pointer stays valid until ClearSubs or
    // destruction, even when the vector grows.
    Subs.push_back(std::make_unique<TSub>(subIndex, IndexNumber));
    return Subs.back().get();
}

TSub *TIndex::GetSub(int position) const
{
    Q_ASSERT_X(position >= 0 && position < SubCount(), "TIndex::GetSub", "position out of range");
    return Subs[std::size_t(position)].get();
}

int TIndex::SubCount() const
{
    return int(Subs.size());
}

void TIndex::ClearSubs()
{
    Subs.clear();
}
