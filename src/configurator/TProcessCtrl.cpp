/*
 * Each setter stores the new mode first, then passes it to the matching callback if one is set.
 */
#include "configurator/TProcessCtrl.h"

namespace tunexa {

void TProcessCtrl::SetDialogMode(bool v)
{
    DialogMode = v;
    if (OnDialogModeChanged)
        OnDialogModeChanged(v);
}

void TProcessCtrl::SetDebugMode(bool v)
{
    DebugMode = v;
    if (OnDebugModeChanged)
        OnDebugModeChanged(v);
}

} // namespace tunexa
