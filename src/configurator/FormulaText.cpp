/*
 * Rebuilds formula text from a reverse-Polish token list by evaluating it on a stack of Operand
 * values, each holding its text, the priority of the operator that built it and its kind. An
 * argument token is looked up through slotCode, then becomes a decimal number or, through
 * codeText, argument text. Each operator pops its operands, checks that their kinds are ones the
 * language allows, and pushes the joined text. Brackets go only around an operand with blanks
 * whose priority is lower than the joining operator's.
 */
#include "configurator/FormulaText.h"

#include <vector>

namespace {

enum class Kind {
    LogicalArgument,
    NumericArgument,
    Number,
    Expression, // a logical value built by an operator
};

// priority is 0 for a plain argument or number and the operator's priority for an Expression, so
// only built texts can need brackets.
struct Operand
{
    QString text;
    quint8 priority = 0;
    Kind kind = Kind::LogicalArgument;
};

bool isLogical(Kind kind)
{
    return kind == Kind::LogicalArgument || kind == Kind::Expression;
}

// Example: "A или B" (priority 2) as the left side of "и" (4) gives "( A или B )". An operand of
// equal or higher priority, or any text without a blank, stays bare.
QString bracketed(const Operand &operand, quint8 priority)
{
    if (operand.priority < priority && operand.text.contains(u' '))
        return QStringLiteral("( ") + operand.text + QStringLiteral(" )");
    return operand.text;
}

} // namespace

bool TokensToText(const FormulaTokenList &tokens, QString &text, const SlotCodeReader &slotCode,
                  const CodeTextReader &codeText)
{
    std::vector<Operand> stack;
    for (const quint16 token : tokens) {
        if (token == FormulaToken::End)
            break;
        // A token at or above ArgumentBase names a slot. slotOf refuses anything past the table,
        // and End was already handled above.
        if (token >= FormulaToken::ArgumentBase) {
            const auto slot = FormulaToken::slotOf(token);
            if (!slot)
                return false;
            const auto code = slotCode(*slot);
            if (!code)
                return false;
            // A constant code becomes a Number with decimal text: a code ending in "FF" gives
            // "255".
            if (FormulaToken::isConstantCode(*code)) {
                stack.push_back({QString::number(FormulaToken::constantValue(*code)), 0, Kind::Number});
                continue;
            }
            QString argument;
            if (!codeText(*code, argument) || argument.isEmpty())
                return false;
            // The operand's kind comes from the code itself; a '8' as the sixth character makes it
            // numeric.
            stack.push_back({argument, 0, FormulaToken::isNumericCode(*code) ? Kind::NumericArgument : Kind::LogicalArgument});
            continue;
        }

        switch (token) {
        // A constant token stands for the whole formula, so the text is set and the rest of the
        // list is not read.
        case FormulaToken::True:
            text = QStringLiteral("Истина");
            return true;
        case FormulaToken::False:
            text = QStringLiteral("Ложь");
            return true;
        case FormulaToken::Not: {
            if (stack.empty())
                return false;
            const Operand right = stack.back();
            stack.pop_back();
            // A bare number can never be negated.
            if (right.kind == Kind::Number)
                return false;
            // "не" takes only an argument or a bracket: "не не A" would not compile again.
            const QString operand = right.text.contains(u' ') ? QStringLiteral("( ") + right.text + QStringLiteral(" )")
                                                              : right.text;
            stack.push_back({QStringLiteral("не ") + operand, OperatorPriority(token), Kind::Expression});
            break;
        }
        case FormulaToken::And:
        case FormulaToken::Or:
        case FormulaToken::Xor:
        case FormulaToken::Less:
        case FormulaToken::Greater: {
            if (stack.size() < 2)
                return false;
            const Operand right = stack.back();
            stack.pop_back();
            const Operand left = stack.back();
            stack.pop_back();
            const quint8 priority = OperatorPriority(token);
            const bool comparison = token == FormulaToken::Less || token == FormulaToken::Greater;
            // The left side must be a numeric argument. The right side may be a number or any
            // argument, but not an expression.
            if (comparison) {
                // Only a numeric argument starts a comparison; comparisons do not chain.
                if (left.kind != Kind::NumericArgument || right.kind == Kind::Expression)
                    return false;
            } else if (!isLogical(left.kind) || !isLogical(right.kind)) {
                return false;
            }
            const QString sign = token == FormulaToken::And    ? QStringLiteral(" и ")
                                 : token == FormulaToken::Or   ? QStringLiteral(" или ")
                                 : token == FormulaToken::Xor  ? QStringLiteral(" иск ")
                                 : token == FormulaToken::Less ? QStringLiteral(" < ")
                                                               : QStringLiteral(" > ");
            // Example: tokens A B C & | give "A или B и C"; tokens A B | C & give "( A или B ) и
            // C".
            stack.push_back({bracketed(left, priority) + sign + bracketed(right, priority), priority, Kind::Expression});
            break;
        }
        default:
            return false;
        }
    }
    // Exactly one logical operand must remain. A lone numeric argument, leftover operands or an
    // empty list are refused, and text is left as it was.
    if (stack.size() != 1 || !isLogical(stack.back().kind))
        return false;
    text = stack.back().text;
    return true;
}
