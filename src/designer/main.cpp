// Planora, the network designer.

#include "designer/DesignerModel.h"
#include "designer/sound/QtSoundPlayer.h"
#include "designer/windows/TfrmEventMessage.h"
#include "designer/windows/TfrmMain.h"
#include "designer/windows/TfrmSetMessages.h"
#include "platform/ui/ExceptionBoxApplication.h"
#include "platform/ui/WidgetDialogService.h"

int main(int argc, char **argv)
{
    ExceptionBoxApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Planora"));
    DialogService::install(std::make_unique<WidgetDialogService>());

    DesignerModel model;
    planora::TfrmMain frmMain(model);
    QtSoundPlayer soundPlayer;
    TfrmEventMessage frmEventMessage(&frmMain);
    TfrmSetMessages frmSetMessages(model.MessagesList(), soundPlayer, frmEventMessage, &frmMain);
    planora::TfrmMain::ChildWindows windows;
    windows.alarmMessages = &frmSetMessages;
    frmMain.setChildWindows(windows);
    frmMain.show();
    frmMain.openFirstProject();
    return app.exec();
}
