/*
 * Fills the loop's state list with entries of key, kind, caption and restore text, each carrying
 * the channel source name. Only fire and the two loop failures get a restore text built from their
 * caption.
 */
#include "model/TBusUnitBusState.h"

TBusUnitBusState::TBusUnitBusState(TAddrNode *owner, const QString &name) : TStateContainer(owner, name)
{
    const QString none;
    const QString source = channelSourceName();
    addItem("Attention", "Attention", "Внимание", none, source);
    addItem("Fire", "Fire", "Пожар", standardRestore("Пожар"), source);
    // Two entries share the kind Failure, so AnyActiveOfKind("Failure"), which Draw uses, matches
    // either one.
    addItem("FireLoop_Flr", "Failure", "Неисправность шлейфа", standardRestore("Неисправность шлейфа"), source);
    addItem("DoubleAdr_Flr", "Failure", "Двойной адрес", standardRestore("Двойной адрес"), source);
    addItem("Addressing", "Addressing", "Адресация", none, source);
    addItem("Test", "Test", "Тестирование", none, source);
    addItem("Disconnect", "Disconnect", "Отключено", none, source);
    addItem("NotResponse", "NotResponse", "Не отвечает", none, source);
}
