/*
 * Fills the controller's own state list. Each key equals its kind. Fire and Failure take a restore
 * text built from their caption, and the rest take none.
 */
#include "model/TControllerState.h"

TControllerState::TControllerState(TAddrNode *owner, const QString &name) : TStateContainer(owner, name)
{
    const QString none;
    addItem("Attention", "Attention", "Внимание", none);
    addItem("Fire", "Fire", "Пожар", standardRestore("Пожар"));
    addItem("Failure", "Failure", "Неисправность", standardRestore("Неисправность"));
    addItem("Disconnect", "Disconnect", "Отключено", none);
    addItem("Test", "Test", "Тестирование", none);
    addItem("Addressing", "Addressing", "Адресация", none);
    addItem("NotResponse", "NotResponse", "Не отвечает", none);
}
