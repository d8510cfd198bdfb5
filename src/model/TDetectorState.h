#pragma once
// The states of an addressable detector.

#include "model/TStateContainer.h"

class TDetectorState : public TStateContainer
{
public:
    TDetectorState(TAddrNode *owner, const QString &name);
};
