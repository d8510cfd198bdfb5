#include "configurator/RunFailure.h"

#include "platform/DialogService.h"
#include "dictionary/RunControl.h"

void reportRunFailure(RunControl *run, const QString &text, int returnCode)
{
    if (!run || !run->suppressesMessages())
        DialogService::instance().showMessage(QString(), text, DialogService::Icon::Error, DialogService::Buttons::Ok);
    if (run)
        run->setReturnCode(returnCode);
}
