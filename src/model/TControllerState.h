#pragma once
// The states of a controller itself.

#include "model/TStateContainer.h"

class TControllerState : public TStateContainer
{
public:
    TControllerState(TAddrNode *owner, const QString &name);
};
