#include "designer/windows/DesignerRun.h"

#include "designer/DesignerModel.h"
#include "designer/ChildRunner.h"
#include "designer/DesignerTexts.h"
#include "designer/InstanceLock.h"
#include "designer/TerminationRequests.h"
#include "designer/windows/StructureDialogs.h"
#include "designer/windows/TfrmComponentsBox.h"
#include "designer/windows/TfrmEventMessage.h"
#include "designer/windows/TfrmMain.h"
#include "designer/windows/TfrmPlan.h"
#include "designer/windows/TfrmPlanProperties.h"
#include "designer/windows/TfrmSetMessages.h"
#include "designer/windows/TfrmStructure.h"
#include "model/TProject.h"
#include "platform/DialogService.h"
#include "platform/ExceptionBox.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace planora {

namespace {

int runLocked(std::vector<CompanionPrograms::Program> companions, SoundPlayer &soundPlayer)
{
    // Taken first, so that a request during start-up ends the run properly too.
    TerminationRequests terminationRequests;
    DesignerModel model;
    // A project file that takes long to unpack is not unpacked to the end first:
    // the open stops, and the request is then taken up as below.
    model.Project().setStopRequest(&TerminationRequests::pending);
    TfrmMain frmMain(model);
    // Made once for the run and shared by every structure window.
    StructureDialogs structureDialogs(&frmMain);
    TfrmPlanProperties frmPlanProperties(&frmMain);
    TfrmEventMessage frmEventMessage(&frmMain);
    TfrmSetMessages frmSetMessages(model.MessagesList(), soundPlayer, frmEventMessage, &frmMain);
    TfrmMain::ChildWindows windows;
    windows.structureWindow = [&structureDialogs](TfrmMain &main, int image, unsigned number) {
        return static_cast<TListedForm *>(new TfrmStructure(main, image, number, structureDialogs));
    };
    // The main window's command for plan windows stays disabled; a plan window
    // made here is complete all the same.
    windows.planWindow = [&frmPlanProperties](TfrmMain &main, int image, unsigned number) {
        return static_cast<TListedForm *>(new TfrmPlan(main, image, number, frmPlanProperties));
    };
    windows.componentsBox = [](TfrmMain &main, int image, unsigned number) {
        return static_cast<TListedForm *>(new TfrmComponentsBox(main, image, number));
    };
    windows.alarmMessages = &frmSetMessages;
    frmMain.setChildWindows(windows);
    // A termination request closes the main window as its close box does, once no
    // box is open and no operation runs. A child program that runs meanwhile is
    // ended by the child runner, and no other starts until the request is taken up.
    QTimer pendingClose;
    pendingClose.setInterval(200);
    QObject::connect(&pendingClose, &QTimer::timeout, &frmMain, [&pendingClose, &frmMain] {
        if (QApplication::activeModalWidget() || !frmMain.isEnabled())
            return;
        pendingClose.stop();
        TerminationRequests::acknowledge();
        frmMain.close();
    });
    QObject::connect(&terminationRequests, &TerminationRequests::requested, &pendingClose,
                     qOverload<>(&QTimer::start));

    // The companion programs are written while the first window opens. Without
    // them the designer cannot work on devices: the user is told, and the run ends
    // as a start that fails ends.
    bool companionsMissing = false;
    CompanionPrograms programs(Paths::executableFolder(), std::move(companions));
    programs.writeOut(
        [&companionsMissing, &pendingClose](const Result<void> &written) {
            if (written)
                return;
            companionsMissing = true;
            DialogService::instance().showError(CompanionPrograms::failureText(written.error()));
            pendingClose.start();
        },
        &frmMain);
    struct RemoveCompanions
    {
        CompanionPrograms &programs;
        ~RemoveCompanions() { programs.remove(); }
    } removeCompanions{programs};
    // A child started while they are still being written waits for them.
    struct CompanionRunner
    {
        std::unique_ptr<ChildRunner> previous;
        ~CompanionRunner() { ChildRunner::install(std::move(previous)); }
    } companionRunner{ChildRunner::install(
        std::make_unique<ProcessChildRunner>(&TerminationRequests::pending, std::chrono::seconds(3), &programs))};

    frmMain.show();
    if (!frmMain.openFirstProject())
        return kExitStartFailed;
    QApplication::exec();
    return companionsMissing ? kExitStartFailed : kExitNormal;
}

} // namespace

int runDesigner(std::vector<CompanionPrograms::Program> companions, SoundPlayer &soundPlayer)
{
    const InstanceLock lock(QDir::currentPath(), Paths::executableFolder());
    if (!lock.Locked()) {
        DialogService::instance().showError(DesignerTexts::kLockTaken);
        return kExitLocked;
    }
    int exitCode = kExitStartFailed;
    ExceptionBox::guard([&] { exitCode = runLocked(std::move(companions), soundPlayer); });
    return exitCode;
}

} // namespace planora
