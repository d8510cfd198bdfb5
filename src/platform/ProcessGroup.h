#pragma once
// Child programs that lead a process group of their own, so that ending one ends
// whatever it started too (a shell's children, a helper of the configurator), and a
// Ctrl+C in the terminal of the program that started it reaches that program alone,
// which then ends its child itself.

#include <chrono>

#include <sys/types.h>

namespace ProcessGroup {

/// In the child between fork and exec (async-signal-safe), and in the parent after
/// the fork, so the group exists before either goes on.
void lead(pid_t child);

/// True when the child has ended. It stays unreaped, so its process id, which names
/// its group, is not given to another process meanwhile.
bool hasEnded(pid_t child);

/// Waits until the child has ended, at most `atMost`; true when it has ended. It
/// wakes the moment the child ends, and leaves it unreaped as hasEnded does.
bool waitForEnd(pid_t child, std::chrono::milliseconds atMost);

/// Waits for the child's end and returns its wait status.
int reap(pid_t child);

/// Asks the whole group to end (SIGTERM), gives the child up to `grace`, then kills
/// whatever of the group is left (SIGKILL); reaps the child and returns its wait status.
int end(pid_t child, std::chrono::milliseconds grace);

} // namespace ProcessGroup
