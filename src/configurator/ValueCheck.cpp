/*
 * Only a pending edit of an integer element is checked; its text must parse within
 * MinValue..MaxValue, both inclusive.
 */
#include "configurator/ValueCheck.h"

#include "dictionary/DictionaryConstants.h"
#include "dictionary/TElement.h"
#include "platform/NumberText.h"

namespace ValueCheck {

bool isValueValid(const TElement &element, bool editPending)
{
    if (!editPending || element.ValueKind != Dictionary::kIntegerKind)
        return true;
    const std::optional<qint64> value = NumberText::parseInt64(element.ParameterValue);
    // A text that fails to parse gives an empty optional and so false.
    return value && *value >= element.MinValue && *value <= element.MaxValue;
}

} // namespace ValueCheck
