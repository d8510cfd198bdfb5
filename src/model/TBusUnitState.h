#pragma once
// The states of a bus unit itself: eight failures share the kind "Failure".

#include "model/TStateContainer.h"

class TBusUnitState : public TStateContainer
{
public:
    TBusUnitState(TAddrNode *owner, const QString &name);
};
