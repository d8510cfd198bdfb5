/*
 * The state list is exactly the set that addUnitItems adds, with nothing of its own.
 */
#include "model/TDetectorState.h"

TDetectorState::TDetectorState(TAddrNode *owner, const QString &name) : TStateContainer(owner, name)
{
    addUnitItems();
}
