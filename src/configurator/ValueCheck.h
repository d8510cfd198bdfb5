#pragma once
// Whether a value the user typed may stay: an integer object's text must be a
// number (decimal, or hex with "$" or "0x") within the object's limits, both
// inclusive. Other kinds are never range-checked here.

#include <QString>

class TElement;

namespace ValueCheck {

inline const QString kWrongValue = QStringLiteral("Некорректное значение параметра");

/// True when the element's ParameterValue passes; only an edit in progress is checked.
bool isValueValid(const TElement &element, bool editPending);

} // namespace ValueCheck
