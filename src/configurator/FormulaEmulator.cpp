/*
 * Turns a compiled formula into emulator rows and evaluates it for the values the user sets.
 * FillEmulator walks the token list up to its end mark, keeps each argument-table slot once, skips
 * constants, and zeroes the kept slots. CellValue and SetValue then write cell values into those
 * same slots, and ResultText's evaluation reads them from there. Refilling the rows therefore
 * discards any values set earlier.
 */
#include "configurator/FormulaEmulator.h"

#include "configurator/ArgumentCodec.h"
#include "configurator/FormulaCompiler.h"
#include "configurator/FormulaTokens.h"
#include "dictionary/TArgTable.h"
#include "dictionary/TElement.h"

#include <set>

namespace {

constexpr int kHighestNumber = 255;

bool isWholeNumber(const QString &text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

} // namespace

std::vector<EmulatorRow> FormulaEmulator::FillEmulator(const TElement &element)
{
    std::vector<EmulatorRow> rows;
    std::set<int> seen;
    for (const quint16 token : element.Tokens) {
        if (token == FormulaToken::End)
            break;
        const auto slot = FormulaToken::slotOf(token);
        if (!slot || *slot >= m_table.EntryCount() || seen.count(*slot))
            continue;
        const QString code = m_table.GetArgument(*slot).Text;
        QString text;
        // A constant decodes to a whole number such as "17", so it gets no row.
        if (!m_codec.ArgumentCodeToText(code, text) || isWholeNumber(text))
            continue;
        seen.insert(*slot);
        m_table.SetArgumentValue(*slot, 0);
        rows.push_back({*slot, text, FormulaToken::isNumericCode(code)});
    }
    return rows;
}

int FormulaEmulator::CellValue(const EmulatorRow &row, const QString &text)
{
    // Only "Истина" has index 1, so it gives 1; "Ложь" or any other text gives 0.
    if (!row.numeric)
        return int(LogicalItems().indexOf(text) == 1);
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // For example " 300" gives 255, "-4" gives 0, and "x" gives 0.
    return ok ? std::clamp(value, 0, kHighestNumber) : 0;
}

QStringList FormulaEmulator::LogicalItems()
{
    return {QStringLiteral("Ложь"), QStringLiteral("Истина")};
}

void FormulaEmulator::SetValue(int slot, int value)
{
    m_table.SetArgumentValue(slot, value);
}

QString FormulaEmulator::ResultText(const TElement &element) const
{
    const Result<bool> result = m_compiler.Evaluate(element.Tokens);
    // A list that fails to evaluate counts as "Ложь", the same as a false result.
    return result.ok() && *result ? QStringLiteral("Истина") : QStringLiteral("Ложь");
}
