/*
 * Converts numeric constants to and from their 8-character argument codes, tells a constant code
 * from a device-state code, and gives operator priorities. Both the parser's operator stack and
 * the text rebuilder use these priorities.
 */
#include "configurator/FormulaTokens.h"

#include "platform/NumberText.h"

#include <algorithm>

namespace FormulaToken {

namespace {

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

} // namespace

QString constantCode(int value)
{
    // Example: 17 gives "00000011".
    return NumberText::hexText(quint64(value), 8);
}

bool isConstantCode(const QString &code)
{
    // Only the first five characters are checked, so any code that begins with them counts as a
    // constant.
    return code.startsWith(QStringLiteral("00000"));
}

int constantValue(const QString &code)
{
    // Two hex digits exactly: a sign or a blank there is no value.
    if (code.size() < 8)
        return 0;
    bool ok = false;
    // Characters at indices 6 and 7; for "000000FF" this gives "FF", which is 255.
    const QString digits = code.mid(6, 2);
    const int value = digits.toInt(&ok, 16);
    // toInt alone could accept a form such as "+F"; checking each character makes that 0.
    const bool hex = std::all_of(digits.begin(), digits.end(), [](QChar c) { return isHexDigit(c); });
    return ok && hex ? value : 0;
}

bool isNumericCode(const QString &code)
{
    // Index 5 is the sixth character; a code shorter than six characters is never numeric.
    return code.size() >= 6 && code[5] == u'8';
}

} // namespace FormulaToken

// A higher number binds tighter. '(' has the lowest operator priority, so no pushed operator pops
// past it.
quint8 OperatorPriority(quint16 token)
{
    switch (token) {
    case FormulaToken::OpeningBracket:
        return 1;
    case FormulaToken::Or:
        return 2;
    case FormulaToken::Xor:
        return 3;
    case FormulaToken::And:
        return 4;
    case FormulaToken::Less:
    case FormulaToken::Greater:
        return 5;
    case FormulaToken::Not:
        return 6;
    default:
        return 0;
    }
}
