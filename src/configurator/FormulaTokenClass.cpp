/*
 * Builds the text of an expected set by joining the member texts in the table's order.
 */
#include "configurator/FormulaTokenClass.h"

namespace {

struct ClassText
{
    FormulaTokenClass tokenClass;
    const char16_t *text;
};

// The row order fixes the text order. For example, {EndOfFormula, LogicalArgument} gives "
// Логический аргумент; Конец формулы;".
constexpr ClassText kClassTexts[] = {
    {FormulaTokenClass::LogicalConstant, u" Логическая константа;"},
    {FormulaTokenClass::LogicalArgument, u" Логический аргумент;"},
    {FormulaTokenClass::NumericArgument, u" Числовой аргумент;"},
    {FormulaTokenClass::LogicalOperation, u" Логическая операция;"},
    {FormulaTokenClass::Negation, u" Операция отрицания;"},
    {FormulaTokenClass::Comparison, u" Операция сравнения;"},
    {FormulaTokenClass::NumericConstant, u" Числовая константа 0-255;"},
    {FormulaTokenClass::OpeningBracket, u" Открывающая скобка;"},
    {FormulaTokenClass::ClosingBracket, u" Закрывающая скобка;"},
    {FormulaTokenClass::EndOfFormula, u" Конец формулы;"},
};

} // namespace

// An empty set gives an empty string, because only members add text.
QString ExpectedSet::text() const
{
    QString result;
    for (const auto &entry : kClassTexts)
        if (contains(entry.tokenClass))
            result += QString::fromUtf16(entry.text);
    return result;
}
