#pragma once
// What the plan properties dialog hands back, and how it changes a plan: name and
// description always; the picture only when the user chose another one. A new
// picture that cannot be loaded leaves the picture and every placed device as
// they were.

#include <QString>

class TPlan;

struct PlanProperties
{
    QString name;
    QString description;
    /// The chosen picture's path, or the plan's own picture name when none was chosen.
    QString imageFile;
    bool imageChanged = false;
};

struct PlanPropertiesOutcome
{
    /// The plan lists must be rebuilt: the name or the picture changed.
    bool rebuild = false;
    /// Why the new picture was not taken; empty when it was, or none was chosen.
    QString error;
};

/// Throws SystemError when the new picture cannot be copied into the project; the
/// plan then keeps its picture, name and description.
PlanPropertiesOutcome ApplyPlanProperties(TPlan &plan, const PlanProperties &properties);
