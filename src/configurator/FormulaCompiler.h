#pragma once
// Compiles the formula objects of a dictionary: the text the user typed becomes the
// element's reverse-Polish token list, whose operands take slots of the dictionary's
// argument table, and the text is replaced by its canonical form.
//
// A compile is all or nothing: when it fails, the element's token list and the
// argument table are exactly as before. The entry of the numeric constant 0, whose code
// "00000000" is also the free marker, is kept after every other used entry, so that a
// device that reads or writes the table up to the first "00000000" sees all of it.

#include "configurator/FormulaEvaluator.h"
#include "configurator/FormulaTokens.h"
#include "configurator/RunFailure.h"

#include <QString>
#include <QStringList>

class ArgumentCodec;
class RunControl;
class TArgTable;
class TDictionary;
class TElement;

struct CompileResult
{
    bool ok = false;
    QString text;       ///< what the editor shows afterwards: the canonical text, or the normal form
    QStringList words;  ///< the words of the normal form, to find the failing one
    QString expected;   ///< the "Ожидается:" text of a syntax error; empty when the table was full
    int errorIndex = 0; ///< the failing word, or the word count + 1 when the formula ended early
};

class FormulaCompiler
{
public:
    FormulaCompiler(TDictionary &dictionary, ArgumentCodec &codec, RunControl *run = nullptr);

    /// Compiles the editor text into the element when its Changed mark is set.
    /// rebuild: the caller has just emptied the argument table, so the element's
    /// previous list holds no uses to release.
    CompileResult Compile(TElement &element, const QString &editorText, bool rebuild);
    /// The canonical text of a list over this dictionary's argument table.
    bool TokensToText(const FormulaTokenList &tokens, QString &text) const;
    /// The same over another table: a formula read from a device names that device's
    /// entries, which a compare keeps apart from the file's.
    bool TokensToText(const FormulaTokenList &tokens, const TArgTable &table, QString &text) const;
    /// The emulator's value of a list with the table's emulator values.
    Result<bool> Evaluate(const FormulaTokenList &tokens) const;

private:
    void releaseArguments(const FormulaTokenList &tokens);
    void placeConstantZeroLast(TElement &compiled);

    TDictionary &m_dictionary;
    ArgumentCodec &m_codec;
    RunControl *m_run = nullptr;
};
