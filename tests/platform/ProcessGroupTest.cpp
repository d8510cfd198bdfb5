// Waiting for a child of a process group: the wait ends with the child, or after
// its limit with the child still running.

#include "platform/ProcessGroup.h"

#include <gtest/gtest.h>

#include <string>

#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

/// A shell running the script as the leader of a process group of its own.
pid_t startShell(const char *script)
{
    char shell[] = "/bin/sh";
    char option[] = "-c";
    std::string text = script;
    char *argv[] = {shell, option, text.data(), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t child = 0;
    const int started = posix_spawn(&child, shell, nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    return started == 0 ? child : -1;
}

} // namespace

TEST(ProcessGroup, WaitForEnd_EndsWithTheChildAndLeavesItsStatus)
{
    const pid_t child = startShell("exit 3");
    ASSERT_GT(child, 0);
    // A limit far beyond what the child needs: the wait ends because the child did.
    EXPECT_TRUE(ProcessGroup::waitForEnd(child, std::chrono::seconds(60)));
    const int status = ProcessGroup::reap(child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST(ProcessGroup, WaitForEnd_GivesUpAtItsLimitWhileTheChildRuns)
{
    const pid_t child = startShell("sleep 30");
    ASSERT_GT(child, 0);
    // A short limit proves only that the wait did not claim an end that did not happen.
    EXPECT_FALSE(ProcessGroup::waitForEnd(child, std::chrono::milliseconds(20)));
    EXPECT_FALSE(ProcessGroup::hasEnded(child));
    const int status = ProcessGroup::end(child, std::chrono::seconds(10));
    EXPECT_TRUE(WIFSIGNALED(status));
}
