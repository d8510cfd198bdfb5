#pragma once
// The info panel under a plan and the balloon over a placed device: the selected
// device's name, address and place in the network; else the plan's name and
// description; else the note that the project has no plans. Names and texts from
// the project are shown as typed, never read as markup.

#include <QString>

class TAddrNode;
class TPlan;
class TPlanObject;

struct PlanInfo
{
    /// What the panel's picture shows.
    enum class Picture { NoPlans, Plan, Node };

    QString caption; ///< rich text
    Picture picture = Picture::NoPlans;
    int iconIndex = -1; ///< the node's icon for Picture::Node

    static PlanInfo of(const TPlan *plan, const TPlanObject *selected);
};

struct PlanBalloon
{
    QString header;
    QString text; ///< plain text; the place follows on a line of its own
    int iconIndex = -1;

    static PlanBalloon of(const TAddrNode &node);
};
