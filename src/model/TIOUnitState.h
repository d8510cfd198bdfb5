#pragma once
// The states of an input/output unit itself; the same set as a detector's.

#include "model/TStateContainer.h"

class TIOUnitState : public TStateContainer
{
public:
    TIOUnitState(TAddrNode *owner, const QString &name);
};
