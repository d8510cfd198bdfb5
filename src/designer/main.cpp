// Planora, the network designer.

#include "designer/DesignerModel.h"
#include "designer/windows/TfrmMain.h"
#include "platform/ui/ExceptionBoxApplication.h"
#include "platform/ui/WidgetDialogService.h"

int main(int argc, char **argv)
{
    ExceptionBoxApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Planora"));
    DialogService::install(std::make_unique<WidgetDialogService>());

    DesignerModel model;
    planora::TfrmMain frmMain(model);
    frmMain.show();
    frmMain.openFirstProject();
    return app.exec();
}
