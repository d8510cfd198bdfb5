#include "designer/ControllerJournalLauncher.h"

namespace {

std::unique_ptr<ControllerJournalLauncher> &installed()
{
    static std::unique_ptr<ControllerJournalLauncher> launcher;
    return launcher;
}

} // namespace

ControllerJournalLauncher *ControllerJournalLauncher::instance()
{
    return installed().get();
}

std::unique_ptr<ControllerJournalLauncher> ControllerJournalLauncher::install(
    std::unique_ptr<ControllerJournalLauncher> launcher)
{
    std::swap(installed(), launcher);
    return launcher;
}
