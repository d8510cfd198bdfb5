#pragma once
// An object of the dictionary: an element with its index number, the object list of
// the device file it came from, and its sub-indices in the order they were added.

#include "dictionary/TElement.h"
#include "dictionary/TSub.h"

#include <memory>
#include <vector>

class TIndex : public TElement
{
public:
    TIndex(quint16 indexNumber, quint8 category);
    ~TIndex() override;

    /// Appends a new sub-index of that number; an existing one of the same number stays.
    TSub *AddSub(quint8 subIndex);
    /// The sub-index at a position of Subs (0-based, below SubCount).
    TSub *GetSub(int position) const;
    int SubCount() const;
    void ClearSubs();

    quint16 IndexNumber;
    std::vector<std::unique_ptr<TSub>> Subs;
    quint8 Category; ///< 0 mandatory, 1 optional, 2 manufacturer
};
