/*
 * Turns formula text into a token list whose operands occupy slots of the dictionary's shared
 * argument table. Compile tokenizes the text and parses it with two callbacks: one maps a word to
 * an operand code through the codec, the other takes a table slot for a code. It then rebuilds the
 * canonical text from the new tokens. Tokens, ParameterValue and Changed are committed only when
 * both steps succeed; otherwise the table copy taken at the start is put back. Each success ends
 * with placeConstantZeroLast.
 */
#include "configurator/FormulaCompiler.h"

#include "configurator/ArgumentCodec.h"
#include "dictionary/DictionaryConstants.h"
#include "configurator/FormulaLexer.h"
#include "configurator/FormulaParser.h"
#include "configurator/FormulaText.h"
#include "dictionary/TDictionary.h"

#include <QHash>

#include <set>

namespace {

// The reader holds the table by reference and must not outlive it; slots at or past EntryCount
// yield nullopt.
SlotCodeReader slotCodes(const TArgTable &table)
{
    return [&table](int slot) -> std::optional<QString> {
        if (slot >= table.EntryCount())
            return std::nullopt;
        return table.GetArgument(slot).Text;
    };
}

} // namespace

FormulaCompiler::FormulaCompiler(TDictionary &dictionary, ArgumentCodec &codec, RunControl *run)
    : m_dictionary(dictionary), m_codec(codec), m_run(run)
{
}

// Gives back the table uses of the element's previous list, stopping at the End token. Tokens that
// name no slot, or a slot outside the table, are passed over.
void FormulaCompiler::releaseArguments(const FormulaTokenList &tokens)
{
    TArgTable &table = m_dictionary.ArgTable;
    for (const quint16 token : tokens) {
        if (token == FormulaToken::End)
            break;
        const auto slot = FormulaToken::slotOf(token);
        if (slot && *slot < table.EntryCount())
            table.ReleaseArgument(*slot);
    }
}

CompileResult FormulaCompiler::Compile(TElement &element, const QString &editorText, bool rebuild)
{
    CompileResult result;
    // An unmarked element is left as it is, table included, and is reported valid with the
    // editor's text.
    if (!element.Changed) {
        result.ok = true;
        result.text = editorText;
        return result;
    }
    element.ParameterValue = editorText;

    TArgTable &table = m_dictionary.ArgTable;
    // Whole-table copy for the rollback; it also undoes the release just below when the compile
    // fails.
    const TArgTable before = table;
    if (!rebuild)
        releaseArguments(element.Tokens);

    const TokenizedFormula tokenized = Tokenize(editorText);
    result.text = tokenized.text;
    result.words = tokenized.tokens;

    // An operand whose code the database does not name again (two states of one ID)
    // would give a text that cannot be rebuilt: it fails the parse at its own word.
    // The texts found here serve the rebuild, which so asks the database nothing new.
    QHash<QString, QString> operandTexts;
    // A code met before in this compile is accepted from the cache without asking the codec again.
    auto codeOf = [this, &operandTexts](const QString &word, QString &code) {
        if (!m_codec.ArgumentTextToCode(word, code))
            return false;
        if (operandTexts.contains(code))
            return true;
        QString text;
        if (!m_codec.ArgumentCodeToText(code, text) || text.isEmpty())
            return false;
        operandTexts.insert(code, text);
        return true;
    };
    FormulaParser parser(codeOf,
                         [&table](const QString &code) -> std::optional<int> {
                             int slot = 0;
                             if (!table.AddArgument(code, slot))
                                 return std::nullopt;
                             return slot;
                         });
    const ParseResult parsed = parser.Parse(tokenized.tokens, element.MaxValue);
    if (parsed.tableFull)
        reportRunFailure(m_run, QStringLiteral("Превышено максимальное количество аргументов"), rcArgumentsError);

    QString rebuilt;
    const auto knownText = [this, &operandTexts](const QString &code, QString &text) {
        const auto found = operandTexts.constFind(code);
        if (found == operandTexts.constEnd())
            return m_codec.ArgumentCodeToText(code, text);
        text = *found;
        return true;
    };
    // Both the parse and the text rebuild must succeed. On success Changed is cleared, so a later
    // Compile of this element returns early until something marks it again.
    if (parsed.ok && ::TokensToText(parsed.tokens, rebuilt, slotCodes(table), knownText)) {
        element.Tokens = parsed.tokens;
        result.ok = true;
        result.text = rebuilt.trimmed();
        element.ParameterValue = result.text;
        element.Changed = false;
        placeConstantZeroLast(element);
        return result;
    }

    // element.Tokens is never touched on this path, so only the table needs restoring.
    table = before;
    result.expected = parsed.expected;
    result.errorIndex = parsed.errorIndex;
    return result;
}

// Finds the last used slot and the last used slot whose text is the free marker. E.g. with used
// slots 0, 1 and 2 and the constant at 1: slots 1 and 2 swap text, use count and value. Then, in
// every formula's tokens, ArgumentBase+1 becomes ArgumentBase+2 and ArgumentBase+2 becomes
// ArgumentBase+1.
void FormulaCompiler::placeConstantZeroLast(TElement &compiled)
{
    TArgTable &table = m_dictionary.ArgTable;
    int zero = -1;
    int last = -1;
    for (int slot = 0; slot < table.EntryCount(); ++slot) {
        const TArgTable::TArgument entry = table.GetArgument(slot);
        if (entry.UseCount <= 0)
            continue;
        last = slot;
        if (TArgTable::IsFree(entry.Text))
            zero = slot;
    }
    if (zero < 0 || last <= zero)
        return;

    const TArgTable::TArgument constant = table.GetArgument(zero);
    const TArgTable::TArgument moved = table.GetArgument(last);
    table.SetArgumentText(zero, moved.Text);
    table.SetArgumentUseCount(zero, moved.UseCount);
    table.SetArgumentValue(zero, moved.Value);
    table.SetArgumentText(last, constant.Text);
    table.SetArgumentUseCount(last, constant.UseCount);
    table.SetArgumentValue(last, constant.Value);

    const quint16 zeroToken = quint16(FormulaToken::ArgumentBase + zero);
    const quint16 lastToken = quint16(FormulaToken::ArgumentBase + last);
    // A set, so the compiled element, also found among Indices when it is an object, has its
    // tokens swapped exactly once; a second swap would undo the first.
    std::set<TElement *> formulas{&compiled};
    for (const auto &index : m_dictionary.Indices)
        if (index->DataType == Dictionary::kFormulaDataType)
            formulas.insert(index.get());
    for (TElement *formula : formulas)
        for (quint16 &token : formula->Tokens) {
            if (token == zeroToken)
                token = lastToken;
            else if (token == lastToken)
                token = zeroToken;
        }
}

bool FormulaCompiler::TokensToText(const FormulaTokenList &tokens, QString &text) const
{
    return TokensToText(tokens, m_dictionary.ArgTable, text);
}

bool FormulaCompiler::TokensToText(const FormulaTokenList &tokens, const TArgTable &table, QString &text) const
{
    return ::TokensToText(tokens, text, slotCodes(table),
                          [this](const QString &code, QString &argument) { return m_codec.ArgumentCodeToText(code, argument); });
}

Result<bool> FormulaCompiler::Evaluate(const FormulaTokenList &tokens) const
{
    const TArgTable &table = m_dictionary.ArgTable;
    return ::Evaluate(tokens, [&table](int slot) -> std::optional<SlotContent> {
        if (slot >= table.EntryCount())
            return std::nullopt;
        const TArgTable::TArgument entry = table.GetArgument(slot);
        return SlotContent{entry.Text, entry.Value};
    });
}
