/*
 * Keeps one replaceable journal launcher. instance gives the installed one, or else a
 * function-static ChildPrograms; install swaps in a new one and returns the old, and installing
 * null brings back the default.
 */
#include "designer/ControllerJournalLauncher.h"

#include "designer/ChildPrograms.h"

namespace {

std::unique_ptr<ControllerJournalLauncher> &installed()
{
    static std::unique_ptr<ControllerJournalLauncher> launcher;
    return launcher;
}

} // namespace

ControllerJournalLauncher *ControllerJournalLauncher::instance()
{
    static ChildPrograms journalReader;
    ControllerJournalLauncher *launcher = installed().get();
    return launcher ? launcher : &journalReader;
}

std::unique_ptr<ControllerJournalLauncher> ControllerJournalLauncher::install(
    std::unique_ptr<ControllerJournalLauncher> launcher)
{
    std::swap(installed(), launcher);
    return launcher;
}
