// Planora, the network designer.

#include "designer/DesignerModel.h"
#include "designer/windows/StructureDialogs.h"
#include "designer/windows/TfrmComponentsBox.h"
#include "designer/windows/TfrmMain.h"
#include "designer/windows/TfrmStructure.h"
#include "platform/ui/ExceptionBoxApplication.h"
#include "platform/ui/WidgetDialogService.h"

int main(int argc, char **argv)
{
    ExceptionBoxApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Planora"));
    DialogService::install(std::make_unique<WidgetDialogService>());

    DesignerModel model;
    planora::TfrmMain frmMain(model);
    // Made once for the run and shared by every structure window.
    StructureDialogs structureDialogs(&frmMain);
    planora::TfrmMain::ChildWindows windows;
    windows.structureWindow = [&structureDialogs](planora::TfrmMain &main, int image, unsigned number) {
        return static_cast<TListedForm *>(new TfrmStructure(main, image, number, structureDialogs));
    };
    windows.componentsBox = [](planora::TfrmMain &main, int image, unsigned number) {
        return static_cast<TListedForm *>(new TfrmComponentsBox(main, image, number));
    };
    frmMain.setChildWindows(windows);
    frmMain.show();
    frmMain.openFirstProject();
    return app.exec();
}
