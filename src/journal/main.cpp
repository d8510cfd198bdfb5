// Chronika, the journal reader: reads the event journals of a controller or bus
// unit over a serial port, shows them and exports them. Started by a user or by
// the designer; the exit code is always 0.

#include "journal/ReaderCommandLine.h"
#include "journal/TProcessCtrl.h"
#include "journal/windows/TfrmMain.h"
#include "platform/DocumentOpener.h"
#include "platform/ExceptionBox.h"
#include "platform/ui/ExceptionBoxApplication.h"
#include "platform/ui/ProgramStart.h"
#include "platform/ui/WidgetDialogService.h"

#include <memory>

int main(int argc, char **argv)
{
    auto processCtrl = std::make_unique<chronika::TProcessCtrl>();
    ExceptionBoxApplication app(argc, argv);
    ProgramStart::begin(chronika::ReaderCommandLine::programCaption());
    DialogService::install(std::make_unique<WidgetDialogService>());
    ExceptionBox::guard([&] {
        DesktopDocumentOpener opener;
        chronika::TfrmMain frmMain(*processCtrl, opener, QCoreApplication::arguments().mid(1));
        frmMain.show();
        QApplication::exec();
    });
    processCtrl.reset();
    return 0;
}
