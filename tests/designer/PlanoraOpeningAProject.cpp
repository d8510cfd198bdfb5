// The designer as Planora runs it, for process tests of what happens while it opens
// a project file. As soon as its first project is open it chooses "Открыть..." in
// its main menu, and its open dialog chooses the file that the environment variable
// PLANORA_OPENS_PROJECT names. Every box goes to the dialog log, the open dialog too.

#include "RecordingSoundPlayer.h"
#include "WhenDesignerIsUp.h"

#include "designer/DialogLog.h"
#include "designer/windows/DesignerRun.h"
#include "platform/ui/ExceptionBoxApplication.h"

#include <QAction>

namespace {

class ChoosingDialogLog : public DialogLog
{
public:
    ChoosingDialogLog(const QString &logFile, const QString &chosen) : DialogLog(logFile), m_chosen(chosen) {}

    std::optional<QString> getOpenFileName(const FileRequest &request) override
    {
        DialogLog::getOpenFileName(request);
        return m_chosen;
    }

private:
    QString m_chosen;
};

QAction *openCommand()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *command = window->findChild<QAction *>(QStringLiteral("mnuMain_Open")))
            return command;
    return nullptr;
}

const char kIdleProgram[] = "#!/bin/sh\n";

} // namespace

int main(int argc, char **argv)
{
    ExceptionBoxApplication app(argc, argv);
    DialogService::install(std::make_unique<ChoosingDialogLog>(qEnvironmentVariable(DialogLog::kVariable),
                                                               qEnvironmentVariable("PLANORA_OPENS_PROJECT")));
    RecordingSoundPlayer soundPlayer;

    const WhenDesignerIsUp opening([] {
        if (QAction *command = openCommand())
            command->trigger();
    });

    const QByteArrayView idle(kIdleProgram, sizeof kIdleProgram - 1);
    return planora::runDesigner({{QStringLiteral("QV.exe"), idle}, {QStringLiteral("QX.exe"), idle}}, soundPlayer);
}
