#include "designer/NodeEditorLauncher.h"

namespace {

std::unique_ptr<NodeEditorLauncher> &installed()
{
    static std::unique_ptr<NodeEditorLauncher> launcher;
    return launcher;
}

} // namespace

NodeEditorLauncher *NodeEditorLauncher::instance()
{
    return installed().get();
}

std::unique_ptr<NodeEditorLauncher> NodeEditorLauncher::install(std::unique_ptr<NodeEditorLauncher> launcher)
{
    std::swap(installed(), launcher);
    return launcher;
}
