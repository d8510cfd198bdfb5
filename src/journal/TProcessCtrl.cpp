/*
 * Stores the debug flag and notifies the window listening for it.
 */
#include "journal/TProcessCtrl.h"

namespace chronika {

void TProcessCtrl::SetDebugMode(bool v)
{
    // The flag is stored before the callback runs, so a callback that reads DebugMode sees the new
    // value.
    DebugMode = v;
    if (OnDebugModeChanged)
        OnDebugModeChanged(v);
}

} // namespace chronika
