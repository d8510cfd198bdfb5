#pragma once
// Starts a child program with its command line and waits until it has ended. The
// designer runs one child at a time and does nothing else meanwhile. Tests install
// a runner that records the lines and answers with scripted ends.

#include "designer/ChildExit.h"

#include <chrono>
#include <functional>
#include <memory>

class CompanionPrograms;
struct ChildCommandLine;

class ChildRunner
{
public:
    virtual ~ChildRunner() = default;

    /// Runs the program to its end; NotStarted when it could not be started.
    virtual ChildExit run(const ChildCommandLine &line) = 0;

    /// The installed runner; without one, the runner that starts real processes.
    static ChildRunner &instance();
    /// Installs a runner (null: the process runner again); the previous one is returned.
    static std::unique_ptr<ChildRunner> install(std::unique_ptr<ChildRunner> runner);
};

/// Starts the program as a process with the designer's environment and the
/// designer's folder as working folder, in a process group of its own, and blocks
/// until it ends: no time-out. When the designer is asked to end meanwhile
/// (`stopRequested`, by default a SIGTERM or Ctrl+C), the child's whole group is
/// asked to end and killed after `grace`, and the run is Stopped; once asked, no
/// child starts. With the companion programs given, a start waits until they are
/// written out, so that a command given in the first moments of a run finds them.
class ProcessChildRunner : public ChildRunner
{
public:
    explicit ProcessChildRunner(std::function<bool()> stopRequested = {},
                                std::chrono::milliseconds grace = std::chrono::seconds(3),
                                CompanionPrograms *companions = nullptr);

    ChildExit run(const ChildCommandLine &line) override;

private:
    std::function<bool()> m_stopRequested;
    std::chrono::milliseconds m_grace;
    CompanionPrograms *m_companions;
};
