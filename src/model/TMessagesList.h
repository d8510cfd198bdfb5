#pragma once
// The six event messages in their fixed order: Fire, Attention, Failure, Loss,
// ConnLoss, ConnRest. The project and the dialogs walk them in that order; each is
// also reachable by the field named after its key.

#include "model/TEventMessage.h"
#include "containers/TmplVectorContainer.h"

class TMessagesList : public TmplVectorContainer<TEventMessage>
{
public:
    TMessagesList();

    TEventMessage *Fire;
    TEventMessage *Attention;
    TEventMessage *Failure;
    TEventMessage *Loss;
    TEventMessage *ConnLoss;
    TEventMessage *ConnRest;
};

/// The designer's one message list; created and freed by the program.
extern TMessagesList *MessagesList;
