/*
 * Maps kind numbers 0 to 3 to fixed six-character texts from two tables, and pads object texts
 * before their raw part.
 */
#include "journal/DeviceKinds.h"

namespace DeviceKinds {

namespace {

const char16_t *const kDetectors[] = {u" Изв. ", u" ИПД  ", u" ИПТ  ", u" ИПР  "};
const char16_t *const kIoUnits[] = {u" БВВ  ", u" БВВ  ", u" БВВП ", u" БСП  "};

} // namespace

QString detectorText(int kind)
{
    // A kind outside 0-3 gives a null QString instead of indexing past the four-entry table.
    return kind >= 0 && kind < 4 ? QString::fromUtf16(kDetectors[kind]) : QString();
}

QString ioUnitText(int kind)
{
    return kind >= 0 && kind < 4 ? QString::fromUtf16(kIoUnits[kind]) : QString();
}

QString withRawPart(const QString &text, const QString &raw)
{
    // For example, a 20-character text gets 35 blanks, so its opening bracket lands at column 55.
    return text.leftJustified(kObjectTextWidth, QLatin1Char(' ')) + QLatin1Char('(') + raw + QLatin1Char(')');
}

} // namespace DeviceKinds
