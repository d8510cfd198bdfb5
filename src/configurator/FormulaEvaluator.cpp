/*
 * Evaluates a postfix token list on a stack of ints. An argument token pushes a value read through
 * readSlot: a constant's number comes from its code, and anything else takes the emulator value.
 * "не" replaces the top of the stack, and each binary operation pops two values and pushes one.
 * The loop stops at the end mark, and position counts the tokens handled for each error message.
 */
#include "configurator/FormulaEvaluator.h"

#include <vector>

namespace {

Result<bool> malformed(const QString &what, int position)
{
    return Result<bool>::failure(what, QStringLiteral("token %1").arg(position));
}

} // namespace

Result<bool> Evaluate(const FormulaTokenList &tokens, const SlotContentReader &readSlot)
{
    std::vector<int> stack;
    int position = 0;
    for (const quint16 token : tokens) {
        if (token == FormulaToken::End)
            break;
        if (token >= FormulaToken::ArgumentBase) {
            const auto slot = FormulaToken::slotOf(token);
            std::optional<SlotContent> content;
            if (slot)
                content = readSlot(*slot);
            if (!content)
                return malformed(QStringLiteral("token %1 names no slot of the argument table").arg(token), position);
            // A constant slot pushes the number its code carries, not the value set for it.
            stack.push_back(FormulaToken::isConstantCode(content->code) ? FormulaToken::constantValue(content->code)
                                                                         : content->value);
            ++position;
            continue;
        }
        switch (token) {
        case FormulaToken::True:
            // The logical constants return at once, whatever follows them or sits on the stack.
            return true;
        case FormulaToken::False:
            return false;
        case FormulaToken::Not:
            if (stack.empty())
                return malformed(QStringLiteral("negation without an operand"), position);
            // Any nonzero value becomes 0, and 0 becomes 1.
            stack.back() = stack.back() == 0 ? 1 : 0;
            break;
        case FormulaToken::And:
        case FormulaToken::Or:
        case FormulaToken::Xor:
        case FormulaToken::Less:
        case FormulaToken::Greater: {
            if (stack.size() < 2)
                return malformed(QStringLiteral("operation '%1' without two operands").arg(QChar(token)), position);
            const int right = stack.back();
            stack.pop_back();
            const int left = stack.back();
            // The deeper value is the left operand. For "a b <" with a 3 and b 7, right is 7, left
            // is 3, and the result is 1.
            stack.back() = token == FormulaToken::And    ? left & right
                           : token == FormulaToken::Or   ? left | right
                           : token == FormulaToken::Xor  ? left ^ right
                           : token == FormulaToken::Less ? int(left < right)
                                                         : int(left > right);
            break;
        }
        default:
            return malformed(QStringLiteral("unknown token %1").arg(token), position);
        }
        ++position;
    }
    if (stack.empty())
        return false;
    // For example, "a b" with no operation leaves two values and fails.
    if (stack.size() > 1)
        return malformed(QStringLiteral("%1 values left without an operation").arg(stack.size()), position);
    return stack.back() != 0;
}
