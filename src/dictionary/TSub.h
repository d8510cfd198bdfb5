#pragma once
// A sub-index of an object: an element with its sub-index number and the index of
// the object it belongs to.

#include "dictionary/TElement.h"

class TSub : public TElement
{
public:
    TSub(quint8 subIndex, quint16 parentIndex);
    ~TSub() override;

    quint8 SubIndex;
    quint16 ParentIndex;
};
