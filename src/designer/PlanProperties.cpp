/*
 * Writes the properties dialog's values into a plan and reports whether windows need rebuilding
 * and any picture error.
 */
#include "designer/PlanProperties.h"

#include "designer/PlanPicture.h"
#include "model/TPlan.h"

PlanPropertiesOutcome ApplyPlanProperties(TPlan &plan, const PlanProperties &properties)
{
    PlanPropertiesOutcome outcome;
    // Compared before the name is overwritten, so a changed name or image sets rebuild.
    outcome.rebuild = properties.name != plan.Name || properties.imageFile != plan.Image;
    // The picture is loaded only when flagged and different. On failure the plan keeps its old
    // image, but the name and description are still applied.
    if (properties.imageChanged && properties.imageFile != plan.Image) {
        const Result<QImage> picture = PlanPicture::load(properties.imageFile);
        if (picture)
            plan.SetImage(properties.imageFile, picture->height(), picture->width());
        else
            outcome.error = picture.errorText();
    }
    plan.Name = properties.name;
    plan.Description = properties.description;
    return outcome;
}
