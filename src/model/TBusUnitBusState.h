#pragma once
// The states of the detector loop a bus unit drives.

#include "model/TStateContainer.h"

class TBusUnitBusState : public TStateContainer
{
public:
    TBusUnitBusState(TAddrNode *owner, const QString &name);
};
