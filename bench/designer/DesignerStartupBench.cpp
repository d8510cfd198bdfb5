// The designer's start-up, the goal being its first window within half a second.
//
// ProcessToFirstWindow starts the program Planora and times it until its main window
// is up: a working folder left behind makes it ask the recovery question right after
// the main window is shown, and the question reaches the dialog log. The answer No
// then makes a new project; the run is ended with SIGTERM outside the timing.
//
// FirstProject times, inside this process, what follows: the model objects, the main
// window shown, the new project unpacked from the shipped template set and its
// windows opened.
#include "designer/DesignerModel.h"
#include "designer/DialogLog.h"
#include "designer/windows/TListedForm.h"
#include "designer/windows/TfrmMain.h"
#include "platform/DialogService.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <csignal>
#include <unistd.h>

namespace {

// A program folder of its own: a link to the built program, the template set.
struct ProgramFolder
{
    ProgramFolder()
    {
        QDir().mkpath(bin());
        QDir().mkpath(work());
        if (::link(PLANORA_PATH, QFile::encodeName(bin() + "Planora").constData()) != 0)
            QFile::copy(QStringLiteral(PLANORA_PATH), bin() + "Planora");
        for (const char *name : {"templates.zip", "AddStIcons.icl"})
            QFile::copy(QStringLiteral(BUILT_PROGRAM_DIR "/") + QLatin1String(name), bin() + QLatin1String(name));
    }
    QString bin() const { return root.filePath(QStringLiteral("bin/")); }
    QString work() const { return root.filePath(QStringLiteral("work/")); }
    QString log() const { return root.filePath(QStringLiteral("dialogs.log")); }

    QTemporaryDir root;
};

bool askedQuestion(const QString &log)
{
    QFile file(log);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("question\t");
}

void ProcessToFirstWindow(benchmark::State &state)
{
    ProgramFolder folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QString::fromLatin1(DialogLog::kVariable), folder.log());
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(folder.log());
        QDir().mkpath(folder.bin() + QStringLiteral("tmpprjct"));
        QProcess designer;
        designer.setProcessEnvironment(environment);
        designer.setWorkingDirectory(folder.work());
        state.ResumeTiming();

        designer.start(folder.bin() + QStringLiteral("Planora"), {});
        const QDeadlineTimer deadline(60000);
        while (!askedQuestion(folder.log())) {
            if (deadline.hasExpired()) {
                state.SkipWithError("the designer did not ask the recovery question");
                break;
            }
            QThread::usleep(500);
        }

        state.PauseTiming();
        // Let it make its new project before it is asked to end.
        while (!QFile::exists(folder.bin() + QStringLiteral("tmpprjct/Templates/templates.ini"))
               && !deadline.hasExpired())
            QThread::msleep(5);
        ::kill(pid_t(designer.processId()), SIGTERM);
        designer.waitForFinished(60000);
        state.ResumeTiming();
    }
}
BENCHMARK(ProcessToFirstWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void FirstProject(benchmark::State &state)
{
    ProgramFolder folder;
    Paths::setExecutableFolder(folder.bin());
    DialogService::install(std::make_unique<RecordingDialogService>());
    for (auto _ : state) {
        DesignerModel model;
        planora::TfrmMain main(model);
        planora::TfrmMain::ChildWindows windows;
        windows.structureWindow = [](planora::TfrmMain &mainForm, int image, unsigned number) {
            return new TListedForm(mainForm, QStringLiteral("Структура сети"), image, number);
        };
        main.setChildWindows(windows);
        main.show();
        QApplication::processEvents();
        if (!main.openFirstProject())
            state.SkipWithError("no first project");
        QApplication::processEvents();
        state.PauseTiming();
        main.CloseProject();
        state.ResumeTiming();
    }
    Paths::setExecutableFolder(QString());
}
BENCHMARK(FirstProject)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
