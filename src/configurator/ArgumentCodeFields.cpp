/*
 * Checks database field text against the shapes an argument code can carry, giving the value or
 * nothing.
 */
#include "configurator/ArgumentCodeFields.h"

#include "dictionary/ValueEncoding.h"

namespace ArgumentCodeFields {

std::optional<int> number(const QString &field, int highest)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok, 10);
    // With highest 255, " 42 " reads 42, while "256" fails.
    if (!ok || value < 0 || value > highest)
        return std::nullopt;
    return value;
}

std::optional<QString> hexDigits(const QString &field, int width)
{
    if (field.size() != width || !ValueEncoding::isHexText(field))
        return std::nullopt;
    return field.toUpper();
}

} // namespace ArgumentCodeFields
