/*
 * Decides what automatic addressing covers from the owner level of the current list. At level 1 it
 * collects the child lists of the selected nodes, or of every node in the list. At level 2 it
 * addresses the current list itself.
 */
#include "designer/AddressingPlan.h"

#include "model/TParentAddrNode.h"

namespace {

void appendChildList(std::vector<TAddrNodeContainer *> &lists, TAddrNode *node)
{
    // A node that is not a TParentAddrNode has no child list and is skipped silently, so a plan
    // can hold fewer lists than there are selected nodes, or none.
    if (auto *parent = dynamic_cast<TParentAddrNode *>(node))
        lists.push_back(parent->Children());
}

} // namespace

std::optional<AddressingPlan> AddressingPlan::make(TAddrNodeContainer *current,
                                                   const std::vector<TAddrNode *> &selected)
{
    // With no container, or a container with no owner, there is nothing to ask about.
    if (!current || !current->Owner())
        return std::nullopt;
    AddressingPlan plan;
    switch (current->GetOwnerLevel()) {
    case 1:
        // A non-empty selection replaces the whole list, and the question changes to match.
        if (!selected.empty()) {
            plan.question = QStringLiteral("Выполнить автоматическую адресацию в выделеных шлейфах?");
            for (TAddrNode *node : selected)
                appendChildList(plan.lists, node);
        } else {
            plan.question = QStringLiteral("Выполнить автоматическую адресацию во всех шлейфах прибора \"")
                            + current->Owner()->Name() + QStringLiteral("\"?");
            for (TAddrNode *node : *current)
                appendChildList(plan.lists, node);
        }
        return plan;
    case 2:
        plan.question = QStringLiteral("Выполнить автоматическую адресацию в шлейфе \"") + current->Owner()->Name()
                        + QStringLiteral("\"?");
        // At level 2 the list being shown is itself the one to address.
        plan.lists.push_back(current);
        return plan;
    // Any other owner level has nothing to address, so no plan and no question.
    default:
        return std::nullopt;
    }
}
