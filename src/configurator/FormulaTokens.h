#pragma once
// The token list of a formula object: unsigned 16-bit values in reverse-Polish order,
// closed by End. An operand is not stored in the list: it takes an entry (slot) of the
// argument table, and its token is ArgumentBase + slot.

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

using FormulaTokenList = QList<quint16>;

namespace FormulaToken {

constexpr quint16 True = 'T';          // "истина"
constexpr quint16 False = 'F';         // "ложь"
constexpr quint16 Not = '~';           // "не"
constexpr quint16 And = '&';           // "и"
constexpr quint16 Or = '|';            // "или"
constexpr quint16 Xor = '^';           // "иск"
constexpr quint16 Less = '<';
constexpr quint16 Greater = '>';
constexpr quint16 OpeningBracket = '('; // only on the parser's operator stack
constexpr quint16 ArgumentBase = 256;
constexpr quint16 End = 0xFFFF;

/// Entries of the argument table, so tokens 256 to 510 name arguments.
constexpr int SlotCount = 255;

/// The slot an argument token names; nothing for a token outside 256..510.
inline std::optional<int> slotOf(quint16 token)
{
    if (token < ArgumentBase || token >= ArgumentBase + SlotCount)
        return std::nullopt;
    return token - ArgumentBase;
}

/// The code of a numeric constant n (0 to 255): n in 8 upper-case hex digits.
QString constantCode(int value);

/// Whether an argument code stands for a numeric constant rather than a device state.
/// The first five characters are "00000" (type 0 at address 0 on loop 0 is no device).
bool isConstantCode(const QString &code);

/// The value of a constant code: hex characters 7-8, 0 when they are not hex.
int constantValue(const QString &code);

/// Whether a device-state code names a numeric value (a counter or a level): the
/// state ID begins with "8".
bool isNumericCode(const QString &code);

} // namespace FormulaToken

/// Priority of an operator: '(' 1, '|' 2, '^' 3, '&' 4, '<' '>' 5, '~' 6, else 0.
quint8 OperatorPriority(quint16 token);
