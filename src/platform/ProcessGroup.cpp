#include "platform/ProcessGroup.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ProcessGroup {

namespace {

// How often a child is looked at where the kernel gives no process descriptor.
constexpr long kPollNanoseconds = 2'000'000;

std::chrono::milliseconds since(const timespec &start)
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::milliseconds((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000);
}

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

bool waitForEnd(pid_t child, std::chrono::milliseconds atMost)
{
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    // A process descriptor becomes readable the moment its process ends.
    const int descriptor = int(::syscall(SYS_pidfd_open, child, 0));
    if (descriptor >= 0) {
        pollfd ended{descriptor, POLLIN, 0};
        for (auto left = atMost; ::poll(&ended, 1, int(left.count())) < 0 && errno == EINTR;)
            left = std::max(atMost - since(start), std::chrono::milliseconds(0));
        ::close(descriptor);
        return hasEnded(child);
    }
    // An older kernel: a look every few milliseconds.
    while (!hasEnded(child)) {
        if (since(start) >= atMost)
            return false;
        const timespec pause{0, kPollNanoseconds};
        ::nanosleep(&pause, nullptr);
    }
    return true;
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
    waitForEnd(child, grace);
    // The child, if it still runs, and whatever it started that ignored the request.
    ::kill(-child, SIGKILL);
    return reap(child);
}

} // namespace ProcessGroup
