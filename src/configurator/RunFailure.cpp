/*
 * Implements the failure report: the box depends on suppressesMessages, and the code is set only
 * on a non-null run.
 */
#include "configurator/RunFailure.h"

#include "platform/DialogService.h"
#include "dictionary/RunControl.h"

void showRunError(RunControl *run, const QString &text)
{
    if (!run || !run->suppressesMessages())
        DialogService::instance().showMessage(QString(), text, DialogService::Icon::Error, DialogService::Buttons::Ok);
}

void reportRunFailure(RunControl *run, const QString &text, int returnCode)
{
    showRunError(run, text);
    // A null run shows the box but keeps no result code.
    if (run)
        run->setReturnCode(returnCode);
}
