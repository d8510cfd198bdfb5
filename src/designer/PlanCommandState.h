#pragma once
// The plan window's commands and when each can be used: the plan commands with a
// plan shown, the device commands with a device selected, stepping through the
// devices when the plan has any. Menu items, tool buttons and popup items follow
// the same rule.

enum class PlanCommand {
    New,
    Clear,
    Remove,
    Properties,
    OpenEditor,
    Log,
    Next,
    Prev,
    BringToFront,
    SendToBack,
    DeleteElement,
};

inline constexpr int kPlanCommandCount = 11;

struct PlanCommandState
{
    bool hasPlan = false;
    bool hasSelection = false;
    bool hasElements = false;

    bool isEnabled(PlanCommand command) const;
};
