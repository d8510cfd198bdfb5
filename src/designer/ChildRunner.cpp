#include "designer/ChildRunner.h"

#include "designer/ChildCommandLine.h"
#include "designer/CompanionPrograms.h"
#include "designer/TerminationRequests.h"
#include "platform/Paths.h"
#include "platform/ProcessGroup.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

// How often the wait looks at a request to end: a user who asks the designer to end
// waits no longer than this for it to begin. The child's own end wakes the wait at
// once, so the next node of a device run starts without delay.
constexpr std::chrono::milliseconds kStopLook(50);

std::unique_ptr<ChildRunner> &installed()
{
    static std::unique_ptr<ChildRunner> runner;
    return runner;
}

/// The child's start-up: its own process group, the designer's folder, standard
/// input from /dev/null and no descriptor of ours but the standard output and
/// error, which it shares with the designer.
class SpawnSettings
{
public:
    explicit SpawnSettings(const QByteArray &folder)
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnSettings()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSettings(const SpawnSettings &) = delete;
    SpawnSettings &operator=(const SpawnSettings &) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

} // namespace

ChildRunner &ChildRunner::instance()
{
    static ProcessChildRunner processes(&TerminationRequests::pending);
    ChildRunner *runner = installed().get();
    return runner ? *runner : processes;
}

std::unique_ptr<ChildRunner> ChildRunner::install(std::unique_ptr<ChildRunner> runner)
{
    std::swap(installed(), runner);
    return runner;
}

ProcessChildRunner::ProcessChildRunner(std::function<bool()> stopRequested, std::chrono::milliseconds grace,
                                       CompanionPrograms *companions)
    : m_stopRequested(stopRequested ? std::move(stopRequested) : [] { return false; })
    , m_grace(grace)
    , m_companions(companions)
{
}

ChildExit ProcessChildRunner::run(const ChildCommandLine &line)
{
    if (m_stopRequested())
        return ChildExit::stopped();
    // A program that could not be written is missing, and its start fails below.
    if (m_companions)
        m_companions->waitUntilWritten();

    std::vector<std::string> words{QFile::encodeName(line.program).toStdString()};
    for (const QString &argument : line.arguments)
        words.push_back(QFile::encodeName(argument).toStdString());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const SpawnSettings settings(QFile::encodeName(Paths::executableFolder()));
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &settings.actions, &settings.attributes, argv.data(), environ) != 0)
        return ChildExit::notStarted();

    while (!ProcessGroup::hasEnded(child)) {
        if (m_stopRequested()) {
            ProcessGroup::end(child, m_grace);
            return ChildExit::stopped();
        }
        ProcessGroup::waitForEnd(child, kStopLook);
    }
    const int status = ProcessGroup::reap(child);
    if (WIFSIGNALED(status))
        return ChildExit::crashed();
    return ChildExit::exited(quint32(WEXITSTATUS(status)));
}
