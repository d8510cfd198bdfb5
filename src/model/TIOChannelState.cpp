/*
 * Gives a channel its four states, Fire, Failure, Disconnect and OnOff, each with its shown texts
 * and the channel's source; Disconnect has no restore text.
 */
#include "model/TIOChannelState.h"

TIOChannelState::TIOChannelState(TAddrNode *owner, const QString &name) : TStateContainer(owner, name)
{
    const QString none;
    const QString source = channelSourceName();
    addItem("Fire", "Fire", "Пожар", standardRestore("Пожар"), source);
    addItem("Failure", "Failure", "Неисправность", standardRestore("Неисправность"), source);
    addItem("Disconnect", "Disconnect", "Отключен", none, source);
    addItem("OnOff", "OnOff", "Включен", "Выключен", source);
}
