#include "configurator/ArgumentCodeFields.h"

namespace ArgumentCodeFields {

std::optional<int> number(const QString &field, int highest)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok, 10);
    if (!ok || value < 0 || value > highest)
        return std::nullopt;
    return value;
}

std::optional<QString> hexDigits(const QString &field, int width)
{
    if (field.size() != width)
        return std::nullopt;
    for (const QChar c : field) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F')))
            return std::nullopt;
    }
    return field;
}

} // namespace ArgumentCodeFields
