/*
 * Shows what a core command reports: the information box first, then the error box, each only when
 * its text is not empty. An outcome carrying both therefore shows two boxes in turn.
 */
#include "designer/windows/CommandOutcomeBoxes.h"

#include "designer/CommandOutcome.h"
#include "platform/DialogService.h"

#include <QWidget>

void showCommandOutcome(const QWidget &window, const CommandOutcome &outcome)
{
    if (!outcome.information.isEmpty())
        DialogService::instance().showMessage(window.windowTitle(), outcome.information,
                                              DialogService::Icon::Information, DialogService::Buttons::Ok);
    if (!outcome.error.isEmpty())
        DialogService::instance().showError(outcome.error);
}
