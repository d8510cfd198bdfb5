// Planora, the network designer.

#include "designer/DesignerTexts.h"
#include "designer/DialogLog.h"
#include "designer/EmbeddedPrograms.h"
#include "designer/sound/QtSoundPlayer.h"
#include "designer/windows/DesignerRun.h"
#include "platform/ui/ExceptionBoxApplication.h"
#include "platform/ui/ProgramStart.h"
#include "platform/ui/WidgetDialogService.h"

int main(int argc, char **argv)
{
    ExceptionBoxApplication app(argc, argv);
    ProgramStart::begin(DesignerTexts::kTitle);
    // Tests that run the designer as a process read its boxes from a log instead.
    const QString dialogLog = qEnvironmentVariable(DialogLog::kVariable);
    // An unset or empty variable installs the ordinary widget boxes; any other value is the log
    // path handed to `DialogLog`.
    if (dialogLog.isEmpty())
        DialogService::install(std::make_unique<WidgetDialogService>());
    else
        DialogService::install(std::make_unique<DialogLog>(dialogLog));

    // Lives on `main`'s stack for the whole run, because `runDesigner` takes it by reference.
    QtSoundPlayer soundPlayer;
    // Each pair is a companion program's file name and its contents; the run writes them into the
    // executable's folder and removes them at its end.
    return planora::runDesigner({{QStringLiteral("QV.exe"), EmbeddedPrograms::tunexa()},
                                 {QStringLiteral("QX.exe"), EmbeddedPrograms::chronika()}},
                                soundPlayer);
}
