#pragma once
// Checks the order of the words of a formula and turns them into the reverse-Polish
// token list. The parser keeps the set of token classes that may come next; a word
// outside it fails the parse, and the error names the expected classes and the word's
// position. Operands take their slots through the caller, who decides how slots are
// stored, so a failed parse can be undone by the caller.
//
// The grammar: one constant "истина" or "ложь" alone, or operands joined by "и", "или",
// "иск", each optionally preceded by "не" and possibly bracketed; an operand is a
// logical argument or a comparison of a numeric argument with a number 0-255 or another
// argument by "<" or ">".

#include "configurator/FormulaTokenClass.h"
#include "configurator/FormulaTokens.h"

#include <QStringList>

#include <functional>
#include <optional>

struct ParseResult
{
    bool ok = false;
    FormulaTokenList tokens; ///< the new list, closed by End, on success
    QString expected;        ///< expected text on failure; empty when the table was full
    int errorIndex = 0;      ///< position of the failing word, or the word count + 1 at the end
    bool tableFull = false;  ///< an operand found no free slot
};

/// One step of the operator stack: operators of at least op's priority go to the output.
void PushOperator(quint16 op, std::vector<quint16> &stack, FormulaTokenList &output);

class FormulaParser
{
public:
    /// Turns an argument word into its 8-character code; false when it names nothing.
    using ArgumentCoder = std::function<bool(const QString &word, QString &code)>;
    /// Takes a slot for a code; nothing when the table is full.
    using SlotTaker = std::function<std::optional<int>(const QString &code)>;

    FormulaParser(ArgumentCoder coder, SlotTaker taker) : m_coder(std::move(coder)), m_taker(std::move(taker)) {}

    /// Parses the lower-case words; at most maxTokens words are allowed.
    ParseResult Parse(const QStringList &tokens, qint64 maxTokens) const;

private:
    ArgumentCoder m_coder;
    SlotTaker m_taker;
};
