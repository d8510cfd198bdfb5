/*
 * Shows a transfer error to the user unless the run suppresses messages. The run's result code is
 * set in both cases.
 */
#include "dictionary/TransferErrorReport.h"

#include "dictionary/RunControl.h"
#include "platform/DialogService.h"

void reportTransferError(RunControl &run, const QString &text)
{
    if (!run.suppressesMessages()) {
        DialogService::instance().flashWindow();
        DialogService::instance().showError(text);
    }
    run.setReturnCode(rcTransferError);
}
