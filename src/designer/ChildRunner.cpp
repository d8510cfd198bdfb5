#include "designer/ChildRunner.h"

#include "designer/ChildCommandLine.h"
#include "designer/CompanionPrograms.h"
#include "platform/Paths.h"

#include <QProcess>

namespace {

std::unique_ptr<ChildRunner> &installed()
{
    static std::unique_ptr<ChildRunner> runner;
    return runner;
}

} // namespace

ChildRunner &ChildRunner::instance()
{
    static ProcessChildRunner processes;
    ChildRunner *runner = installed().get();
    return runner ? *runner : processes;
}

std::unique_ptr<ChildRunner> ChildRunner::install(std::unique_ptr<ChildRunner> runner)
{
    std::swap(installed(), runner);
    return runner;
}

ChildExit ProcessChildRunner::run(const ChildCommandLine &line)
{
    // A program that could not be written is missing, and its start fails below.
    if (m_companions)
        m_companions->waitUntilWritten();
    QProcess process;
    process.setProgram(line.program);
    process.setArguments(line.arguments);
    process.setWorkingDirectory(Paths::executableFolder());
    // The child's windows and boxes are its own; its output goes where ours goes.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1))
        return ChildExit::notStarted();
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::CrashExit)
        return ChildExit::crashed();
    return ChildExit::exited(quint32(process.exitCode()));
}
