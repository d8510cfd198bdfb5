/*
 * Same pairs, order and key search as TmplMapVector, but Remove, Delete, Clear and destruction
 * delete each value before its pair; false means a value's destructor threw, and the pair is gone
 * anyway.
 */
#pragma once
// The owning form of TmplMapVector: whenever a pair goes, its value goes first.

#include "containers/TmplMapVector.h"

template<typename K, typename V>
class TmplMapVectorContainer : public TmplMapVector<K, V>
{
public:
    TmplMapVectorContainer() = default;
    ~TmplMapVectorContainer() override { TmplMapVectorContainer::Clear(); }

    bool Remove(const K &key) override
    {
        int at = this->indexOfKey(key);
        return at >= 0 && Delete(at);
    }

    bool Delete(int index) override
    {
        auto *item = this->m_items[std::size_t(index)];
        this->m_items.erase(this->m_items.begin() + index);
        return this->destroyPair(item, true);
    }

    bool Clear() override { return this->clearPairs(true); }
};
