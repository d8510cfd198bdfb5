#pragma once
// The classes of token the parser may expect next, and the texts by which the
// "Ожидается:" box names them.

#include <QString>

#include <initializer_list>

enum class FormulaTokenClass {
    LogicalConstant,
    LogicalArgument,
    NumericArgument,
    LogicalOperation,
    Negation,
    Comparison,
    NumericConstant,
    OpeningBracket,
    ClosingBracket,
    EndOfFormula,
};

/// A set of token classes.
class ExpectedSet
{
public:
    constexpr ExpectedSet() = default;
    constexpr ExpectedSet(std::initializer_list<FormulaTokenClass> classes)
    {
        for (auto c : classes)
            m_bits |= bit(c);
    }

    constexpr bool contains(FormulaTokenClass c) const { return m_bits & bit(c); }
    constexpr ExpectedSet &operator+=(FormulaTokenClass c)
    {
        m_bits |= bit(c);
        return *this;
    }
    constexpr bool operator==(const ExpectedSet &) const = default;

    /// The texts of the members in class order, each beginning with a blank.
    QString text() const;

private:
    static constexpr unsigned bit(FormulaTokenClass c) { return 1u << unsigned(c); }
    unsigned m_bits = 0;
};
