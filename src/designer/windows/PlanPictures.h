#pragma once
// The pictures of the plan window: its command buttons and the two pictures of
// the info panel that stand for "no plans" and for a plan without a selection.

#include <QIcon>
#include <QPixmap>

namespace PlanPictures {

enum class Command {
    New, Clear, Remove, Properties, OpenEditor, Log, Next, Previous, BringToFront, SendToBack, DeleteElement,
};

QIcon command(Command command);
/// 32 x 32: a greyed, empty sheet.
QPixmap noPlans();
/// 32 x 32: a floor plan sheet.
QPixmap plan();

} // namespace PlanPictures
