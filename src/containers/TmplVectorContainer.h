#pragma once
// The owning form of TmplVector: an item is deleted when Remove takes it out, when
// Clear empties the list, and when the container is destroyed.

#include "containers/TmplVector.h"

#include <QtGlobal>

template<typename T>
class TmplVectorContainer : public TmplVector<T>
{
public:
    TmplVectorContainer() = default;
    ~TmplVectorContainer() override { TmplVectorContainer::Clear(); }

    void Add(T *item, T *before = nullptr) override
    {
        // Holding one pointer twice would delete it twice.
        Q_ASSERT_X(!item || !this->contains(item), "TmplVectorContainer::Add", "item is already owned");
        TmplVector<T>::Add(item, before);
    }

    bool Remove(T *item) override
    {
        if (!this->extract(item))
            return false;
        try {
            delete item;
        } catch (...) {
            return false;
        }
        return true;
    }

    /// Deletes every item, first to last, then empties the list.
    bool Clear() override
    {
        bool ok = true;
        std::vector<T *> items;
        items.swap(this->m_items);
        for (T *item : items) {
            try {
                delete item;
            } catch (...) {
                ok = false;
            }
        }
        return ok;
    }
};
