#include "RunFailure.h"

#include "DialogService.h"
#include "RunControl.h"

void reportRunFailure(RunControl *run, const QString &text, int returnCode)
{
    if (!run || !run->suppressesMessages())
        DialogService::instance().showMessage(QString(), text, DialogService::Icon::Error, DialogService::Buttons::Ok);
    if (run)
        run->setReturnCode(returnCode);
}
