#pragma once
// The states of one channel of a device: an output key, a failure line or a signal channel.

#include "model/TStateContainer.h"

class TIOChannelState : public TStateContainer
{
public:
    TIOChannelState(TAddrNode *owner, const QString &name);
};
