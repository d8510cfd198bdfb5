#pragma once
// The states of a controller itself.

#include "TStateContainer.h"

class TControllerState : public TStateContainer
{
public:
    TControllerState(TAddrNode *owner, const QString &name);
};
