/*
 * Maps dictionary codes to the Russian texts that the property frames show, and works out access
 * marks, element counts, the limits-and-default row, whether restoring the default is allowed, and
 * a two-box layout from an element's fields. Lookups search small constant tables one by one and
 * return an empty string for an unknown code. That empty result carries through: a type text needs
 * a known object code before any data type line is added.
 */
#include "configurator/PropertyTexts.h"

#include "dictionary/DictionaryConstants.h"
#include "dictionary/TIndex.h"

#include <array>
#include <utility>

namespace PropertyTexts {

namespace {

struct CodeText
{
    quint8 code;
    const char *text;
};

// Only the object codes listed here have a text; the codes missing between them (1, 3, 4) and any
// code above 9 give an empty string.
constexpr std::array<CodeText, 7> kObjectCodes = {{
    {0, "Пустой"},
    {2, "Домен"},
    {5, "Определение типа"},
    {6, "Определение структуры"},
    {7, "Переменная"},
    {8, "Массив"},
    {9, "Запись"},
}};

// CiA 301 data types and our own two; "действительное (64 бит)" is written so.
constexpr std::array<CodeText, 27> kDataTypes = {{
    {0x01, "Логическое"},
    {0x02, "Целое со знаком (8 бит)"},
    {0x03, "Целое со знаком (16 бит)"},
    {0x04, "Целое со знаком (32 бит)"},
    {0x05, "Целое без знака (8 бит)"},
    {0x06, "Целое без знака (16 бит)"},
    {0x07, "Целое без знака (32 бит)"},
    {0x08, "Действительное (32 бит)"},
    {0x09, "Строка видимых символов"},
    {0x0A, "Строка"},
    {0x0B, "Строка в формате Unicode"},
    {0x0C, "Время"},
    {0x0D, "Разница во времени"},
    {0x0F, "Домен"},
    {0x10, "Целое со знаком (24 бит)"},
    {0x11, "действительное (64 бит)"},
    {0x12, "Целое со знаком (40 бит)"},
    {0x13, "Целое со знаком (48 бит)"},
    {0x14, "Целое со знаком (56 бит)"},
    {0x15, "Целое со знаком (64 бит)"},
    {0x16, "Целое без знака (24 бит)"},
    {0x18, "Целое без знака (40 бит)"},
    {0x19, "Целое без знака (48 бит)"},
    {0x1A, "Целое без знака (56 бит)"},
    {0x1B, "Целое без знака (64 бит)"},
    {Dictionary::kArgTableDataType, "Таблица аргументов"},
    {Dictionary::kFormulaDataType, "Формула"},
}};

// The search is linear and the first matching entry wins. No match gives a null QString, which
// callers test with isEmpty.
template<std::size_t N>
QString textOf(const std::array<CodeText, N> &table, quint8 code)
{
    for (const CodeText &entry : table)
        if (entry.code == code)
            return QString::fromUtf8(entry.text);
    return QString();
}

} // namespace

QString objectCodeText(quint8 objectCode)
{
    return textOf(kObjectCodes, objectCode);
}

QString dataTypeLine(quint8 dataType)
{
    const QString text = textOf(kDataTypes, dataType);
    // A known type starts with a line break so that typeText can put it under the object code;
    // 0x07 gives "\nЦелое без знака (32 бит)".
    return text.isEmpty() ? text : QLatin1Char('\n') + text;
}

QString typeText(const TElement &element)
{
    const QString objectCode = objectCodeText(element.ObjectType);
    // An unknown object code empties the whole text, even when the data type is known.
    return objectCode.isEmpty() ? objectCode : objectCode + dataTypeLine(element.DataType);
}

bool isReadable(quint8 accessType)
{
    // Codes 1 and 6 are read only, 2 is write only, 3 to 5 are both, and 0 or anything above 6 is
    // neither (see isWritable).
    return accessType == 1 || (accessType >= 3 && accessType <= 6);
}

bool isWritable(quint8 accessType)
{
    return accessType >= 2 && accessType <= 5;
}

QString elementCountText(const TIndex &object)
{
    // Subtracts the count sub-index and clamps at zero, so an object without sub-indices shows
    // "0", not "-1".
    return QString::number(std::max(object.SubCount() - 1, 0));
}

LimitsView limitsView(const TElement &element)
{
    LimitsView view;
    const bool hasLimits = !element.LowLimit.isEmpty() || !element.HighLimit.isEmpty();
    const bool isFormula = element.DataType == Dictionary::kFormulaDataType;
    view.defaultShown = !element.DefaultValue.isEmpty();
    // A formula's limits are its token count, shown only beside a default.
    view.panelShown = view.defaultShown || (hasLimits && !isFormula);
    if (!view.panelShown)
        return view;
    if (view.defaultShown)
        view.defaultText = element.FormatValue(element.DefaultValue);
    // For a formula this is reached only when a default is shown, so its token count appears only
    // next to a default.
    view.limitsShown = hasLimits;
    if (!hasLimits)
        return view;
    // The string kind is checked before the formula type. The numeric case shows MinValue and
    // MaxValue, for example "0 - 255".
    if (element.ValueKind == Dictionary::kStringKind) {
        view.limitsTitle = QStringLiteral(" Максимальная длинна ");
        view.limitsText = QString::number(element.Size);
    } else if (isFormula) {
        view.limitsTitle = QStringLiteral(" Максимум лексем ");
        view.limitsText = QString::number(element.MaxValue);
    } else {
        view.limitsTitle = QStringLiteral(" Диапазон допустимых значений ");
        view.limitsText = QString::number(element.MinValue) + QStringLiteral(" - ") + QString::number(element.MaxValue);
    }
    return view;
}

bool canRestoreDefault(bool hasEditor, const QString &editorText, const TElement &element)
{
    // Restoring is refused for access codes 1 and 6, and when the editor already holds the default
    // text.
    return hasEditor && editorText != element.DefaultValue && element.AccessType != kReadOnly &&
           element.AccessType != kConst;
}

SideBySide sideBySide(int left, int width)
{
    // Width 201 gives halves of 95 and a gap of 11, so 95+11+95 = 201. Width 200 gives a gap of
    // 10, so the sum is 200. The second box starts at left + half + gap.
    const int half = width / 2 - 5;
    const int gap = width % 2 != 0 ? 11 : 10;
    return {half, left + half + gap, half};
}

} // namespace PropertyTexts
