// The designer as Planora runs it, for process tests of what happens while it waits
// for a child program. Its configurator is a stand-in that ignores a request to end
// and starts a child of its own; both process ids go into "child.pids" in the
// designer's folder. As soon as the designer's windows are up it opens the node
// editor, as a double click on a node does, and waits. Boxes go to the dialog log.

#include "RecordingSoundPlayer.h"
#include "WhenDesignerIsUp.h"

#include "designer/ChildCommandLine.h"
#include "designer/ChildPrograms.h"
#include "designer/DialogLog.h"
#include "designer/windows/DesignerRun.h"
#include "platform/Paths.h"
#include "platform/ui/ExceptionBoxApplication.h"

namespace {

const char kStubbornEditor[] = "#!/bin/sh\n"
                               "trap '' TERM\n"
                               "sleep 600 &\n"
                               "echo \"$$ $!\" > child.pids.new && mv child.pids.new child.pids\n"
                               "wait\n";

} // namespace

int main(int argc, char **argv)
{
    ExceptionBoxApplication app(argc, argv);
    DialogService::install(std::make_unique<DialogLog>(qEnvironmentVariable(DialogLog::kVariable)));
    RecordingSoundPlayer soundPlayer;

    const WhenDesignerIsUp opening([] {
        ChildExit exit;
        ChildPrograms::RunAndWait({Paths::executableFolder() + QStringLiteral("QV.exe"), {QStringLiteral("-dialog")}},
                                  exit, true);
    });

    const QByteArrayView editor(kStubbornEditor, sizeof kStubbornEditor - 1);
    return planora::runDesigner({{QStringLiteral("QV.exe"), editor}, {QStringLiteral("QX.exe"), editor}}, soundPlayer);
}
