/*
 * A unit state holds the items addUnitItems registers.
 */
#include "model/TIOUnitState.h"

TIOUnitState::TIOUnitState(TAddrNode *owner, const QString &name) : TStateContainer(owner, name)
{
    addUnitItems();
}
