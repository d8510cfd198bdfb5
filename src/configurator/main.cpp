// Tunexa, the device configurator. A user starts it with a device file or none; the
// designer starts it to edit a node's file or, with -read or -write, to read or write
// a device with no window but the progress window (none at all without a display),
// and reads the result from the exit code.

#include "configurator/BatchPlatform.h"
#include "configurator/BatchRun.h"
#include "configurator/CommandLine.h"
#include "configurator/ConfiguratorTexts.h"
#include "configurator/TProcessCtrl.h"
#include "configurator/UnseenProgress.h"
#include "configurator/windows/TfrmMain.h"
#include "configurator/windows/TfrmProgress.h"
#include "platform/ConsoleDialogService.h"
#include "platform/DialogService.h"
#include "platform/ExceptionBox.h"
#include "platform/ExceptionBoxEvents.h"
#include "platform/Paths.h"
#include "platform/ui/ExceptionBoxApplication.h"
#include "platform/ui/ProgramStart.h"
#include "platform/ui/WidgetDialogService.h"

#include <QFileInfo>

namespace {

using tunexa::CommandLine;
using tunexa::TProcessCtrl;

/// The batch run with its progress shown by progress and stages; it ends the event
/// loop when its operation is over.
void runBatch(TProcessCtrl &process, const CommandLine &commandLine, Progress &progress, OperationStages &stages)
{
    tunexa::BatchRun run(process, progress, stages);
    QObject::connect(&run, &tunexa::BatchRun::finished, QCoreApplication::instance(), &QCoreApplication::quit);
    if (run.Start(commandLine))
        QCoreApplication::exec();
}

/// A batch run without a display: no toolkit for windows, no widget at all.
void runUnseenBatch(int &argc, char **argv, TProcessCtrl &process, const CommandLine &commandLine)
{
    ExceptionBoxCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(ConfiguratorTexts::kTitle);
    DialogService::install(std::make_unique<ConsoleDialogService>());
    ExceptionBox::guard([&] {
        tunexa::UnseenProgress progress;
        runBatch(process, commandLine, progress, progress);
    });
}

/// A batch run on a desktop: its progress window alone, with Cancel and no task-bar
/// button; no message box.
void runBatchWithProgressWindow(int &argc, char **argv, TProcessCtrl &process, const CommandLine &commandLine)
{
    if (const std::optional<QByteArray> platform = BatchPlatform::choose(QProcessEnvironment::systemEnvironment()))
        qputenv("QT_QPA_PLATFORM", *platform);
    ExceptionBoxApplication app(argc, argv);
    ProgramStart::begin(ConfiguratorTexts::kTitle);
    // The run ends when its operation does, not when its progress window closes.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    DialogService::install(std::make_unique<ConsoleDialogService>());
    ExceptionBox::guard([&] {
        tunexa::TfrmProgress progress(nullptr, process);
        runBatch(process, commandLine, progress, progress);
    });
}

void runInteractive(int &argc, char **argv, TProcessCtrl &process, const CommandLine &commandLine)
{
    ExceptionBoxApplication app(argc, argv);
    ProgramStart::begin(ConfiguratorTexts::kTitle);
    DialogService::install(std::make_unique<WidgetDialogService>());
    ExceptionBox::guard([&] {
        tunexa::TfrmMain frmMain(process);
        if (frmMain.FormCreate(commandLine))
            QApplication::exec();
    });
}

} // namespace

int main(int argc, char **argv)
{
    TProcessCtrl process;

    // The command line decides where the run shows itself (a batch run may have no
    // display at all), so it is read before the application exists; paths are then
    // taken from the program's file.
    Paths::setExecutableFolder(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine commandLine = CommandLine::parse(
        arguments, [](const QString &path) { return !Paths::fileHereOrBesideProgram(path).isEmpty(); });

    if (commandLine.mode == tunexa::kInteractiveMode)
        runInteractive(argc, argv, process, commandLine);
    else if (BatchPlatform::showsProgressWindow(QProcessEnvironment::systemEnvironment()))
        runBatchWithProgressWindow(argc, argv, process, commandLine);
    else
        runUnseenBatch(argc, argv, process, commandLine);
    return process.ExitCode();
}
