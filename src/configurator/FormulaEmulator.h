#pragma once
// The formula editor's emulator: one row per device state a formula reads, whose value
// the user sets (a logical state "Ложь" or "Истина", a numeric one 0 to 255), and the
// formula's result for those values. The values live in the argument table's entries
// and are reset to 0 whenever the rows are made; constants get no row.

#include <QString>
#include <QStringList>

#include <vector>

class FormulaCompiler;
class TArgTable;
class TElement;
class ArgumentCodec;

struct EmulatorRow
{
    int slot;         ///< the argument table entry, the row's tag
    QString argument; ///< the operand's text
    bool numeric;     ///< a spin cell 0 to 255; else a combo of "Ложь" and "Истина"
};

class FormulaEmulator
{
public:
    FormulaEmulator(TArgTable &table, ArgumentCodec &codec, const FormulaCompiler &compiler)
        : m_table(table), m_codec(codec), m_compiler(compiler)
    {
    }

    /// The rows of a formula in the order its operands first appear; each operand
    /// once. Resets their values to 0.
    std::vector<EmulatorRow> FillEmulator(const TElement &element);
    /// The value of a cell's text: the item index of a combo cell, the number of a spin
    /// cell (0 when it is none).
    static int CellValue(const EmulatorRow &row, const QString &text);
    /// The texts of a combo cell, by value.
    static QStringList LogicalItems();
    void SetValue(int slot, int value);
    /// "Истина" or "Ложь" for the formula with the values set; a list that cannot be
    /// evaluated is "Ложь".
    QString ResultText(const TElement &element) const;

private:
    TArgTable &m_table;
    ArgumentCodec &m_codec;
    const FormulaCompiler &m_compiler;
};
