#pragma once
// One key/value pair of a TmplMapVector. Destroying it releases the key only.

template<typename K, typename V>
class TmplMapVectorItem
{
public:
    TmplMapVectorItem(const K &key, V *value) : Key(key), Value(value) {}
    virtual ~TmplMapVectorItem() = default;

    K Key;
    V *Value;
};
