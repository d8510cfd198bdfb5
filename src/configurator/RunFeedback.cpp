/*
 * An unset quiet callback counts as not quiet, and an unset setReturnCode keeps no code.
 */
#include "RunFeedback.h"

#include "DialogService.h"

void RunFeedback::fail(const QString &text, int returnCode) const
{
    if (!quiet || !quiet())
        DialogService::instance().showMessage(caption, text, DialogService::Icon::Error, DialogService::Buttons::Ok);
    if (setReturnCode)
        setReturnCode(returnCode);
}
