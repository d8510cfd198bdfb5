#pragma once
// An ordered list of key/value pairs searched by key. It owns the pairs, not the
// values. Keys compare as exact text (letter case matters); duplicates are allowed
// and a search takes the first pair in list order.

#include "containers/TmplMapVectorItem.h"

#include <vector>

template<typename K, typename V>
class TmplMapVector
{
public:
    using Item = TmplMapVectorItem<K, V>;

    TmplMapVector() = default;
    TmplMapVector(const TmplMapVector &) = delete;
    TmplMapVector &operator=(const TmplMapVector &) = delete;
    virtual ~TmplMapVector() { TmplMapVector::Clear(); }

    virtual void Add(const K &key, V *value) { m_items.push_back(new Item(key, value)); }

    /// Inserts in front of the first pair with `beforeKey`; appends when there is none.
    virtual void Insert(const K &key, V *value, const K &beforeKey)
    {
        int at = indexOfKey(beforeKey);
        auto it = at < 0 ? m_items.end() : m_items.begin() + at;
        m_items.insert(it, new Item(key, value));
    }

    /// Deletes the first pair with that key (not its value); false when there is none.
    virtual bool Remove(const K &key)
    {
        int at = indexOfKey(key);
        return at >= 0 && Delete(at);
    }

    /// Unchecked index.
    virtual bool Delete(int index)
    {
        Item *item = m_items[std::size_t(index)];
        m_items.erase(m_items.begin() + index);
        return destroyPair(item, false);
    }

    virtual bool Clear() { return clearPairs(false); }

    int Count() const { return int(m_items.size()); }
    /// The value at a position; unchecked.
    V *Items(int index) const { return m_items[std::size_t(index)]->Value; }

    // Key access for the catalogues and tables built on the list.
    const K &keyAt(int index) const { return m_items[std::size_t(index)]->Key; }
    int indexOfKey(const K &key) const
    {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i]->Key == key)
                return int(i);
        return -1;
    }
    /// The value of the first pair with that key, or null.
    V *find(const K &key) const
    {
        int at = indexOfKey(key);
        return at < 0 ? nullptr : m_items[std::size_t(at)]->Value;
    }

protected:
    bool destroyPair(Item *item, bool withValue)
    {
        bool ok = true;
        if (withValue) {
            try {
                delete item->Value;
            } catch (...) {
                ok = false;
            }
        }
        delete item;
        return ok;
    }

    bool clearPairs(bool withValues)
    {
        std::vector<Item *> items;
        items.swap(m_items);
        bool ok = true;
        for (Item *item : items)
            ok = destroyPair(item, withValues) && ok;
        return ok;
    }

    std::vector<Item *> m_items;
};
