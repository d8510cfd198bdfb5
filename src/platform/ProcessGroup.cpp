#include "platform/ProcessGroup.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace ProcessGroup {

namespace {

// How often an ending child is looked at: ending takes some milliseconds.
constexpr long kPollNanoseconds = 10'000'000;

} // namespace

void lead(pid_t child)
{
    // The child may have exec'ed already; the parent's call then fails harmlessly.
    ::setpgid(child, child);
}

bool hasEnded(pid_t child)
{
    siginfo_t info{};
    while (::waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        if (errno != EINTR)
            return true; // no such child: nothing left to wait for
    }
    return info.si_pid == child;
}

int reap(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return 0;
    }
    return status;
}

int end(pid_t child, std::chrono::milliseconds grace)
{
    ::kill(-child, SIGTERM);
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    const auto elapsed = [&start] {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        return std::chrono::milliseconds((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000);
    };
    while (!hasEnded(child) && elapsed() < grace) {
        const timespec pause{0, kPollNanoseconds};
        ::nanosleep(&pause, nullptr);
    }
    // The child, if it still runs, and whatever it started that ignored the request.
    ::kill(-child, SIGKILL);
    return reap(child);
}

} // namespace ProcessGroup
