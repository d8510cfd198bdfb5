/*
 * Runs a helper program in a forked child that is bounded by rlimits and a wall-clock deadline,
 * and turns the way it ended into a Result. The argument vector is built before the fork, because
 * becomeChild may only make async-signal-safe calls. The parent polls waitpid until the child ends
 * or ProcessLimits::seconds pass, kills the child's whole group when it runs late, and reads the
 * last line of a temporary file for the failure text.
 */
#include "platform/LimitedProcess.h"

#include "platform/ProcessGroup.h"

#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The error output of a child is read back for its last line only.
constexpr qint64 kErrorTailBytes = 1024;
// How often the wait looks at the child; an import takes tens of milliseconds.
constexpr long kPollNanoseconds = 10'000'000;

// Soft and hard limits are set to the same value, so the child cannot raise its soft limit again.
void setLimit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    ::setrlimit(resource, &limit);
}

/// Only async-signal-safe calls between fork and exec: the parent may have threads.
[[noreturn]] void becomeChild(const std::vector<char *> &argv, int nullFd, int errorFd, const ProcessLimits &limits)
{
    if (limits.memoryBytes > 0)
        setLimit(RLIMIT_AS, rlim_t(limits.memoryBytes));
    setLimit(RLIMIT_CPU, rlim_t(limits.seconds));
    setLimit(RLIMIT_FSIZE, rlim_t(limits.fileBytes));
    // A core limit of 0 keeps a crashing helper from writing a core file.
    setLimit(RLIMIT_CORE, 0);
    // dup2 clears close-on-exec on the copies, so /dev/null and the error file stay open across
    // exec as descriptors 0, 1 and 2. close_range then closes every descriptor above 2, the
    // originals included. A failed execv ends the child with 127.
    ProcessGroup::lead(0);
    ::dup2(nullFd, STDIN_FILENO);
    ::dup2(nullFd, STDOUT_FILENO);
    ::dup2(errorFd, STDERR_FILENO);
    ::close_range(3, ~0U, 0);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

double secondsSince(const timespec &start)
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Example: a start of 5.9 s and a now of 6.1 s give 1 + (-0.8e9 × 1e-9) = 0.2 s.
    return double(now.tv_sec - start.tv_sec) + double(now.tv_nsec - start.tv_nsec) * 1e-9;
}

QString lastLine(QFile &file)
{
    // Only the last kErrorTailBytes are read, so the first line kept may begin mid-line. The seek
    // makes the offset the child left behind irrelevant. For example, "reading\nbad header\n"
    // gives "bad header".
    file.seek(std::max<qint64>(0, file.size() - kErrorTailBytes));
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

} // namespace

Result<void> runLimited(const QString &program, const QStringList &arguments, const ProcessLimits &limits)
{
    // Checked before the fork, so a missing or non-executable program fails with the system's
    // reason rather than with exit code 127.
    if (::access(QFile::encodeName(program).constData(), X_OK) != 0)
        return Result<void>::failure(QStringLiteral("cannot run %1: %2").arg(program, QString::fromLocal8Bit(std::strerror(errno))));

    // Everything the child needs is prepared before the fork.
    std::vector<std::string> words{QFile::encodeName(program).toStdString()};
    for (const QString &argument : arguments)
        words.push_back(QFile::encodeName(argument).toStdString());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    QTemporaryFile errors;
    if (!errors.open())
        return Result<void>::failure(QStringLiteral("cannot create a file for the error output of %1").arg(program));
    const int nullFd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nullFd < 0)
        return Result<void>::failure(QStringLiteral("cannot open /dev/null"));

    // The deadline counts from just before the fork on the monotonic clock, so changes to the wall
    // clock cannot move it.
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = ::fork();
    if (child == 0)
        becomeChild(argv, nullFd, errors.handle(), limits);
    ::close(nullFd);
    if (child < 0)
        return Result<void>::failure(QStringLiteral("cannot start %1: %2").arg(program, QString::fromLocal8Bit(std::strerror(errno))));
    // The group is set from the parent as well as the child. The kill below reaches the child and
    // whatever it started through the group id equal to the child's pid.
    ProcessGroup::lead(child);

    int status = 0;
    bool overTime = false;
    for (;;) {
        // WNOHANG returns 0 while the child still runs. An EINTR simply waits for the next round.
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0 && errno != EINTR)
            return Result<void>::failure(QStringLiteral("lost the child process of %1").arg(program));
        if (secondsSince(start) >= limits.seconds) {
            overTime = true;
            // Whatever it started goes with it.
            ::kill(-child, SIGKILL);
            status = ProcessGroup::reap(child);
            break;
        }
        const timespec pause{0, kPollNanoseconds};
        ::nanosleep(&pause, nullptr);
    }

    if (overTime)
        return Result<void>::failure(QStringLiteral("%1 did not finish within %2 s").arg(program).arg(limits.seconds));
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        return Result<void>::failure(QStringLiteral("%1 was ended by signal %2 (%3)")
                                         .arg(program)
                                         .arg(signal)
                                         .arg(QString::fromLocal8Bit(::strsignal(signal))));
    }
    if (WEXITSTATUS(status) != 0) {
        const QString message = lastLine(errors);
        return Result<void>::failure(message.isEmpty() ? QStringLiteral("%1 failed with exit code %2").arg(program).arg(WEXITSTATUS(status))
                                                       : message,
                                     program);
    }
    return Result<void>::success();
}
