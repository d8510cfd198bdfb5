#include "designer/PlanCommandState.h"

bool PlanCommandState::isEnabled(PlanCommand command) const
{
    switch (command) {
    case PlanCommand::New:
        return true;
    case PlanCommand::Clear:
    case PlanCommand::Remove:
    case PlanCommand::Properties:
        return hasPlan;
    // Stepping needs devices on the plan as well as a plan.
    case PlanCommand::Next:
    case PlanCommand::Prev:
        return hasPlan && hasElements;
    case PlanCommand::OpenEditor:
    case PlanCommand::Log:
    case PlanCommand::BringToFront:
    case PlanCommand::SendToBack:
    case PlanCommand::DeleteElement:
        // The device commands leave the switch and need a plan and a selected device.
        break;
    }
    return hasPlan && hasSelection;
}
