/*
 * Parse converts lower-case words into a postfix token list by operator precedence, checking each
 * word against the set of token classes allowed next. A word outside that set fails with its index
 * and the set's text; a word that fits replaces the set for the next word. Argument words are
 * coded by m_coder and numbers by their constant code, and each operand gets a table slot from
 * m_taker. Operators pass through PushOperator, and round brackets leave a marker on the stack. On
 * success the leftover operators are flushed and the end mark is appended.
 */
#include "configurator/FormulaParser.h"

using C = FormulaTokenClass;

namespace {

// An empty word is excluded explicitly, because the digit loop alone would accept it.
bool isDecimalNumber(const QString &word)
{
    if (word.isEmpty())
        return false;
    for (QChar c : word)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

/// After an operand or ")": an operation, and ")" or the end by the bracket depth.
ExpectedSet afterOperand(int depth)
{
    // At depth 1 an operation or ")" may follow; at depth 0 an operation or the end may follow.
    ExpectedSet next{C::LogicalOperation};
    next += depth > 0 ? C::ClosingBracket : C::EndOfFormula;
    return next;
}

} // namespace

// Operators of equal or higher priority are moved to the output first, so equal ones group
// leftwards: "a и b и c" becomes a b и c и.
void PushOperator(quint16 op, std::vector<quint16> &stack, FormulaTokenList &output)
{
    const quint8 priority = OperatorPriority(op);
    while (!stack.empty() && OperatorPriority(stack.back()) >= priority) {
        output.push_back(stack.back());
        stack.pop_back();
    }
    stack.push_back(op);
}

ParseResult FormulaParser::Parse(const QStringList &tokens, qint64 maxTokens) const
{
    // A formula may start with a constant, an argument, "не" or "(".
    ExpectedSet expected{C::LogicalConstant, C::LogicalArgument, C::NumericArgument, C::Negation, C::OpeningBracket};
    std::vector<quint16> stack;
    FormulaTokenList output;
    int depth = 0;
    bool comparisonPending = false;

    ParseResult result;
    // failAt reports the current set, so a caller that needs another message sets expected first,
    // as the maxTokens check does.
    auto failAt = [&](int index) {
        result.errorIndex = index;
        result.expected = expected.text();
        return result;
    };
    // When no slot can be taken, the result sets tableFull instead of reporting an expected set.
    auto takeSlot = [&](const QString &code, int index) -> bool {
        const auto slot = m_taker(code);
        if (!slot) {
            result.tableFull = true;
            result.errorIndex = index;
            return false;
        }
        output.push_back(quint16(FormulaToken::ArgumentBase + *slot));
        return true;
    };

    for (int i = 0; i < tokens.size(); ++i) {
        const QString &word = tokens[i];
        if (i >= maxTokens) {
            expected = ExpectedSet{C::EndOfFormula};
            return failAt(i);
        }
        if (word == u"истина" || word == u"ложь") {
            if (!expected.contains(C::LogicalConstant))
                return failAt(i);
            output.push_back(word == u"истина" ? FormulaToken::True : FormulaToken::False);
            // A constant is allowed only as the first word and must be the whole formula.
            expected = ExpectedSet{C::EndOfFormula};
        } else if (word == u"<" || word == u">") {
            if (!expected.contains(C::Comparison))
                return failAt(i);
            PushOperator(word == u"<" ? FormulaToken::Less : FormulaToken::Greater, stack, output);
            // The flag makes the numeric operand after the sign close the comparison instead of
            // asking for another sign.
            comparisonPending = true;
            expected = ExpectedSet{C::NumericArgument, C::NumericConstant};
        } else if (word == u"не") {
            if (!expected.contains(C::Negation))
                return failAt(i);
            PushOperator(FormulaToken::Not, stack, output);
            // After "не" only a logical argument or "(" may follow, so "не не" fails.
            expected = ExpectedSet{C::LogicalArgument, C::OpeningBracket};
        } else if (word == u"и" || word == u"или" || word == u"иск") {
            if (!expected.contains(C::LogicalOperation))
                return failAt(i);
            PushOperator(word == u"и" ? FormulaToken::And : word == u"или" ? FormulaToken::Or : FormulaToken::Xor, stack,
                         output);
            expected = ExpectedSet{C::LogicalArgument, C::NumericArgument, C::Negation, C::OpeningBracket};
        } else if (word == u"(") {
            if (!expected.contains(C::OpeningBracket))
                return failAt(i);
            stack.push_back(FormulaToken::OpeningBracket);
            ++depth;
            expected = ExpectedSet{C::LogicalArgument, C::NumericArgument, C::Negation, C::OpeningBracket};
        } else if (word == u")") {
            if (!expected.contains(C::ClosingBracket))
                return failAt(i);
            // ")" is expected only when depth is above 0, so depth never goes negative.
            --depth;
            while (!stack.empty() && stack.back() != FormulaToken::OpeningBracket) {
                output.push_back(stack.back());
                stack.pop_back();
            }
            if (!stack.empty())
                stack.pop_back();
            expected = afterOperand(depth);
        } else if (isDecimalNumber(word)) {
            // Past its leading zeros a number of more than three digits is above 255;
            // a long run of digits never overflows.
            QStringView digits(word);
            while (digits.size() > 1 && digits.front() == u'0')
                digits = digits.mid(1);
            // For example, "0007" gives 7, while "0300" gives 300 and "12345" gives 256, and both
            // of those fail.
            const int value = digits.size() > 3 ? 256 : digits.toInt();
            // Numbers are expected only right after "<" or ">".
            if (!expected.contains(C::NumericConstant) || value > 255)
                return failAt(i);
            comparisonPending = false;
            if (!takeSlot(FormulaToken::constantCode(value), i))
                return result;
            expected = afterOperand(depth);
        } else {
            QString code;
            if (!m_coder(word, code))
                return failAt(i);
            if (!expected.contains(C::LogicalArgument) && !expected.contains(C::NumericArgument))
                return failAt(i);
            // A numeric argument outside a comparison must be followed by one, so only "<" or ">"
            // fits next. After such a sign, a numeric argument ends the comparison instead.
            if (expected.contains(C::NumericArgument) && FormulaToken::isNumericCode(code))
                expected = comparisonPending ? afterOperand(depth) : ExpectedSet{C::Comparison};
            else
                expected = afterOperand(depth);
            comparisonPending = false;
            if (!takeSlot(code, i))
                return result;
        }
    }

    if (!expected.contains(C::EndOfFormula)) {
        // The index is one past the word count, so "a и" fails with 3.
        result.errorIndex = int(tokens.size()) + 1;
        result.expected = expected.text();
        return result;
    }
    // Any "(" still open would have left the end unexpected and failed above, so only operators
    // remain here.
    while (!stack.empty()) {
        output.push_back(stack.back());
        stack.pop_back();
    }
    // The end mark is where evaluation and the emulator's walk both stop.
    output.push_back(FormulaToken::End);
    result.ok = true;
    result.tokens = std::move(output);
    return result;
}
