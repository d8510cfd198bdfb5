#pragma once
// Turns a reverse-Polish token list back into formula text, with exactly the brackets
// that the operator priorities need: tokens and operands apart by single blanks,
// keywords in lower case, "Истина" and "Ложь" for a constant formula, numbers in
// decimal. The text always compiles back to a list of the same meaning: a list that the
// language cannot write (a comparison chain, a number outside a comparison, an operand
// without text, a slot outside the table, too few or too many operands) is refused.

#include "configurator/FormulaTokens.h"

#include <QString>

#include <functional>
#include <optional>

/// The code of a slot; nothing for a slot the table does not have.
using SlotCodeReader = std::function<std::optional<QString>(int slot)>;
/// The text of a device-state code; false when the database names nothing for it.
using CodeTextReader = std::function<bool(const QString &code, QString &text)>;

/// The text of a list; `text` is written only on success.
bool TokensToText(const FormulaTokenList &tokens, QString &text, const SlotCodeReader &slotCode,
                  const CodeTextReader &codeText);
