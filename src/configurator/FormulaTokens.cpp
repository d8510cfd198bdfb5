#include "FormulaTokens.h"

#include "NumberText.h"

namespace FormulaToken {

QString constantCode(int value)
{
    return NumberText::hexText(quint64(value), 8);
}

bool isConstantCode(const QString &code)
{
    return code.startsWith(QStringLiteral("00000"));
}

int constantValue(const QString &code)
{
    bool ok = false;
    const int value = code.mid(6, 2).toInt(&ok, 16);
    return ok && code.size() >= 8 ? value : 0;
}

bool isNumericCode(const QString &code)
{
    return code.size() >= 6 && code[5] == u'8';
}

} // namespace FormulaToken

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
