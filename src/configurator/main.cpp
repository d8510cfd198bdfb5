// Tunexa, the device configurator. A user starts it with a device file or none; the
// designer starts it to edit a node's file or, with -read or -write, to read or write
// a device with no window but the progress window (none at all without a display),
// and reads the result from the exit code.

#include "configurator/BatchPlatform.h"
#include "configurator/CommandLine.h"
#include "configurator/ConfiguratorTexts.h"
#include "configurator/TProcessCtrl.h"
#include "configurator/windows/TfrmMain.h"
#include "platform/ConsoleDialogService.h"
#include "platform/DialogService.h"
#include "platform/ExceptionBox.h"
#include "platform/Paths.h"
#include "platform/ui/ExceptionBoxApplication.h"
#include "platform/ui/ProgramStart.h"
#include "platform/ui/WidgetDialogService.h"

#include <QFileInfo>

int main(int argc, char **argv)
{
    tunexa::TProcessCtrl process;

    // The command line decides where the run shows itself (a batch run may have no
    // display at all), so it is read before the application exists; paths are then
    // taken from the program's file.
    Paths::setExecutableFolder(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const tunexa::CommandLine commandLine = tunexa::CommandLine::parse(
        arguments, [](const QString &path) { return !Paths::fileHereOrBesideProgram(path).isEmpty(); });
    const bool batch = commandLine.mode != tunexa::kInteractiveMode;
    if (batch)
        if (const std::optional<QByteArray> platform = BatchPlatform::choose(QProcessEnvironment::systemEnvironment()))
            qputenv("QT_QPA_PLATFORM", *platform);

    ExceptionBoxApplication app(argc, argv);
    ProgramStart::begin(ConfiguratorTexts::kTitle);
    // A batch run ends when its operation does, not when its progress window closes.
    if (batch)
        QGuiApplication::setQuitOnLastWindowClosed(false);
    if (batch)
        DialogService::install(std::make_unique<ConsoleDialogService>());
    else
        DialogService::install(std::make_unique<WidgetDialogService>());

    ExceptionBox::guard([&] {
        tunexa::TfrmMain frmMain(process);
        if (frmMain.FormCreate(commandLine))
            QApplication::exec();
    });
    return process.ExitCode();
}
