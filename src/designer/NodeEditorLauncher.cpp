/*
 * Hands out the configurator launcher: an installed one if there is one, otherwise a static
 * ChildPrograms. install swaps in a replacement and returns the one it replaced.
 */
#include "designer/NodeEditorLauncher.h"

#include "designer/ChildPrograms.h"

namespace {

std::unique_ptr<NodeEditorLauncher> &installed()
{
    static std::unique_ptr<NodeEditorLauncher> launcher;
    return launcher;
}

} // namespace

NodeEditorLauncher *NodeEditorLauncher::instance()
{
    static ChildPrograms configurator;
    NodeEditorLauncher *launcher = installed().get();
    return launcher ? launcher : &configurator;
}

std::unique_ptr<NodeEditorLauncher> NodeEditorLauncher::install(std::unique_ptr<NodeEditorLauncher> launcher)
{
    // Installing null removes the replacement, so instance falls back to the static default.
    std::swap(installed(), launcher);
    return launcher;
}
