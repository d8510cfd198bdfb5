#pragma once
// An ordered list of object pointers that does not own them. Searches are linear
// and go by pointer identity; neither null entries nor duplicates are refused.

#include <algorithm>
#include <vector>

template<typename T>
class TmplVector
{
public:
    TmplVector() = default;
    TmplVector(const TmplVector &) = delete;
    TmplVector &operator=(const TmplVector &) = delete;
    // Each class that overrides Clear calls its own in its destructor, so destruction
    // runs the most derived Clear, whatever C++ does with virtual calls there.
    virtual ~TmplVector() { TmplVector::Clear(); }

    /// Inserts before the first occurrence of `before`; appends when it is null or absent.
    virtual void Add(T *item, T *before = nullptr)
    {
        auto it = before ? std::find(m_items.begin(), m_items.end(), before) : m_items.end();
        m_items.insert(it, item);
    }

    /// Takes the first occurrence out; false when the item is not in the list.
    virtual bool Remove(T *item) { return extract(item); }

    virtual bool Clear()
    {
        m_items.clear();
        return true;
    }

    virtual T *First() const { return m_items.empty() ? nullptr : m_items.front(); }
    virtual T *Last() const { return m_items.empty() ? nullptr : m_items.back(); }

    virtual T *Next(T *item) const
    {
        auto it = find(item);
        if (it == m_items.end() || item == Last())
            return nullptr;
        return *(it + 1);
    }

    virtual T *Prev(T *item) const
    {
        auto it = find(item);
        if (it == m_items.end() || item == First())
            return nullptr;
        return *(it - 1);
    }

    virtual T *NextCyclic(T *item) const
    {
        if (m_items.empty())
            return nullptr;
        if (!item || item == Last())
            return item && find(item) == m_items.end() ? nullptr : First();
        auto it = find(item);
        return it == m_items.end() ? nullptr : *(it + 1);
    }

    virtual T *PrevCyclic(T *item) const
    {
        if (m_items.empty())
            return nullptr;
        if (!item || item == First())
            return item && find(item) == m_items.end() ? nullptr : Last();
        auto it = find(item);
        return it == m_items.end() ? nullptr : *(it - 1);
    }

    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    /// Unchecked: callers hold the index within 0 .. Count() - 1.
    T *Items(int index) const { return m_items[std::size_t(index)]; }

    /// Takes the first occurrence out without deleting it, also from an owning list.
    bool extract(T *item)
    {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it == m_items.end())
            return false;
        m_items.erase(it);
        return true;
    }

    bool contains(const T *item) const { return find(item) != m_items.end(); }
    int indexOf(const T *item) const
    {
        auto it = find(item);
        return it == m_items.end() ? -1 : int(it - m_items.begin());
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

protected:
    typename std::vector<T *>::const_iterator find(const T *item) const
    {
        return std::find(m_items.begin(), m_items.end(), item);
    }

    std::vector<T *> m_items;
};
