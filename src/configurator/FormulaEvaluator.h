#pragma once
// The emulator's value of a formula: what the device would compute for the operand
// values the user sets. Arguments and comparisons give 0 or 1, so the bitwise
// operators act as the logical ones.

#include "configurator/FormulaTokens.h"
#include "platform/Result.h"

#include <QString>

#include <functional>
#include <optional>

struct SlotContent
{
    QString code; ///< the slot's argument code
    int value = 0; ///< the value the emulator gives the operand
};

/// The content of a slot; nothing for a slot the table does not have.
using SlotContentReader = std::function<std::optional<SlotContent>(int slot)>;

/// Evaluate of a token list: true or false, or an error for a list that names a slot
/// outside the table, holds an unknown token, or leaves too few or too many values on
/// the stack. A list with nothing before its end is false; "истина" and "ложь" end the
/// evaluation at once.
Result<bool> Evaluate(const FormulaTokenList &tokens, const SlotContentReader &readSlot);
